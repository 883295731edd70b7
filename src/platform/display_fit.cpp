#include "platform/display_fit.h"

#include <algorithm>
#include <cmath>

namespace {
// Room a window manager's title bar and borders may take.
constexpr int kFrameRoomW = 16;
constexpr int kFrameRoomH = 64;
}  // namespace

PixelRect DisplayFit::Picture() const {
  if (picture_w <= 0 || picture_h <= 0 || drawable_w <= 0 || drawable_h <= 0) return {};
  const long long dw = drawable_w, dh = drawable_h, pw = picture_w, ph = picture_h;
  PixelRect r;
  if (dw * ph >= dh * pw) {
    // Wider than the picture: bars left and right.
    r.h = drawable_h;
    r.w = static_cast<int>((dh * pw + ph / 2) / ph);
  } else {
    // Taller: bars above and below.
    r.w = drawable_w;
    r.h = static_cast<int>((dw * ph + pw / 2) / pw);
  }
  r.x = (drawable_w - r.w) / 2;
  r.y = (drawable_h - r.h) / 2;
  return r;
}

// The window point's centre is carried into drawable pixels and from there
// into the picture, so every picture pixel is hit by the window points that
// cover it.
GamePoint DisplayFit::ToPicture(int window_x, int window_y) const {
  const PixelRect r = Picture();
  if (r.w <= 0 || r.h <= 0 || window_w <= 0 || window_h <= 0) return {};
  const double dx = (window_x + 0.5) * drawable_w / window_w;
  const double dy = (window_y + 0.5) * drawable_h / window_h;
  const double gx = std::floor((dx - r.x) * picture_w / r.w);
  const double gy = std::floor((dy - r.y) * picture_h / r.h);
  return {static_cast<int>(std::clamp(gx, 0.0, picture_w - 1.0)),
          static_cast<int>(std::clamp(gy, 0.0, picture_h - 1.0))};
}

int OpeningScale(int picture_w, int picture_h, int usable_w, int usable_h) {
  if (picture_w <= 0 || picture_h <= 0) return 1;
  const int sx = (usable_w - kFrameRoomW) / picture_w;
  const int sy = (usable_h - kFrameRoomH) / picture_h;
  return std::max(1, std::min(sx, sy));
}
