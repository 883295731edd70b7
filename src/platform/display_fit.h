#pragma once

// How the game's fixed-size picture sits in a window of any size: scaled
// to fit with its shape kept and centred, black bars filling the rest.
// Window sizes are in the system's window coordinates (what mouse events
// report); drawable sizes are in pixels, larger than the window on a
// high-DPI display.

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // y down
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct GamePoint {
  int x = 0, y = 0;
  friend bool operator==(const GamePoint&, const GamePoint&) = default;
};

struct DisplayFit {
  int picture_w = 0, picture_h = 0;
  int window_w = 0, window_h = 0;
  int drawable_w = 0, drawable_h = 0;

  // The picture's rectangle in drawable pixels: the largest one of the
  // picture's shape that fits, centred. Empty for an empty drawable.
  PixelRect Picture() const;
  // The picture pixel under a window point. Points in the bars count as
  // the nearest edge of the picture, so the game's cursor stays visible.
  GamePoint ToPicture(int window_x, int window_y) const;
};

// The smallest window the player may make is this part of the picture's
// size: below a quarter nothing is readable any more.
inline constexpr int kSmallestWindowPart = 4;

// Where the window opens in the usable area of its screen (the screen less
// its panels; x and y in the screen's coordinates): at the largest whole
// multiple of the picture that fits with room for the window's frame, or,
// on a screen too small for the picture itself, at the largest size of the
// picture's shape that fits; centred, never smaller than the smallest
// window. An unknown (empty) area opens the picture's own size at 0, 0.
PixelRect OpeningPlace(int picture_w, int picture_h, const PixelRect& usable);
