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

// The whole-number scale the window opens at: the largest that still fits
// the usable area of the screen with room for the window's frame, at least 1.
int OpeningScale(int picture_w, int picture_h, int usable_w, int usable_h);

// A window size kept from an earlier run, fitted to the usable area of the
// screen it opens on with room for the window's frame: a larger one is
// scaled down with its shape kept (a size kept on a bigger monitor, or
// typed into the settings). `*w` and `*h` change only when they do not fit;
// an unknown area (0) fits anything.
void FitKeptWindowSize(int* w, int* h, int usable_w, int usable_h);
