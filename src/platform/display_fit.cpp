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

void FitKeptWindowSize(int* w, int* h, int usable_w, int usable_h) {
  const long long room_w = usable_w - kFrameRoomW, room_h = usable_h - kFrameRoomH;
  if (usable_w <= 0 || usable_h <= 0 || room_w <= 0 || room_h <= 0 || *w <= 0 || *h <= 0) return;
  if (*w <= room_w && *h <= room_h) return;
  const long long kw = *w, kh = *h;
  if (kw * room_h >= kh * room_w) {
    *w = static_cast<int>(room_w);
    *h = static_cast<int>(std::max(1LL, kh * room_w / kw));
  } else {
    *h = static_cast<int>(room_h);
    *w = static_cast<int>(std::max(1LL, kw * room_h / kh));
  }
}
