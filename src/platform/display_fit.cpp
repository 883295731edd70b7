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

PixelRect OpeningPlace(int picture_w, int picture_h, const PixelRect& usable) {
  if (picture_w <= 0 || picture_h <= 0) return {};
  if (usable.w <= 0 || usable.h <= 0) return {0, 0, picture_w, picture_h};
  const long long room_w = std::max(0, usable.w - kFrameRoomW);
  const long long room_h = std::max(0, usable.h - kFrameRoomH);
  const long long pw = picture_w, ph = picture_h;
  PixelRect r;
  if (const long long scale = std::min(room_w / pw, room_h / ph); scale >= 1) {
    r.w = static_cast<int>(pw * scale);
    r.h = static_cast<int>(ph * scale);
  } else if (room_w * ph <= room_h * pw) {
    // Narrower than the picture: the width decides.
    r.w = static_cast<int>(room_w);
    r.h = static_cast<int>(room_w * ph / pw);
  } else {
    r.h = static_cast<int>(room_h);
    r.w = static_cast<int>(room_h * pw / ph);
  }
  r.w = std::max(r.w, picture_w / kSmallestWindowPart);
  r.h = std::max(r.h, picture_h / kSmallestWindowPart);
  // Centred in the area, so the frame's room is shared out above (where
  // the title bar goes) and below.
  r.x = usable.x + (usable.w - r.w) / 2;
  r.y = usable.y + (usable.h - r.h) / 2;
  return r;
}
