#pragma once

#include <vector>

#include "platform/graphics.h"

// A drawing layer without a window: it remembers what was drawn, with the
// drawing state of each call, when recording is on. Logic tests use it to
// check what a screen draws; with recording off it is the null layer.
class RecordingGraphics : public Graphics {
public:
  enum class Kind { Image, ImageRect, Rect, Triangles };

  struct Call {
    Kind kind;
    const Image* image = nullptr;
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;      // destination
    float sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle (ImageRect)
    float hx = 0, hy = 0;                  // handle (ImageRect)
    int blend = 0;
    float r = 0, g = 0, b = 0, alpha = 0;
    float rotation = 0, scale_x = 1, scale_y = 1;
    // Triangles: their vertices; `image` is the texture (null: none) and
    // `blend` the mode the call gave.
    std::vector<TexturedVertex> vertices;
  };

  explicit RecordingGraphics(bool record = true) : record_(record) {}

  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawImageRect(const Image& image, float x, float y, float w, float h, float sx, float sy,
                     float sw, float sh, float hx, float hy, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                     int blend) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

private:
  Call Make(Kind kind) const;
  void Push(const Call& call) {
    if (record_) calls_.push_back(call);
  }

  bool record_;
  std::vector<Call> calls_;
};
