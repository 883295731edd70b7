#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image.h"

// A bitmap font: a .png of 256 square glyph cells (cell c shows character
// code c) and a .dat with the glyphs' widths and five metrics.
//
// Texts are UTF-8; each character is drawn by its code, the low 8 bits
// selecting the glyph (ä is 228).
class TFont {
public:
  std::shared_ptr<Image> image;
  int cellsize = 0;
  int offset_x = 0;               // cell's left edge to the pen position
  int offset_y = 0;               // cell's top edge to the baseline
  int spacing = 0;                // extra pixels between glyphs
  int fontheight = 0;             // height of the text above the baseline
  std::array<int, 256> widths{};  // right edge of each glyph from the cell's left edge

  // Loads path + ".dat" and path + ".png". Throws AssetError naming the file
  // when one is missing, unreadable or a folder, a number does not fit an
  // int, the cell size is 0, a metric or width exceeds the cell, or the
  // image holds fewer than 256 cells.
  TFont& Init(const std::string& path);
  // Reads the metrics from a .dat file (the glyph image is left alone).
  void ReadMetrics(const std::string& dat_path);

  // alignx: 0 left, 1 centre, 2 right; aligny: 0 top, 1 centre, 2 baseline.
  void Draw(std::string_view text, int x, int y, int alignx, int aligny) const;
  float GetWidth(std::string_view text) const;
  float GetHeight(std::string_view text) const;

private:
  // How far the pen moves after glyph c, at scale 1.
  double Advance(int c) const;
};

// Every text any font draws is handed to the watcher as well, while one is
// set (the tests' way of reading what a screen says); nullptr for none.
using DrawnTextWatcher = void (*)(std::string_view text);
void WatchDrawnTexts(DrawnTextWatcher watcher);

// The character codes of a UTF-8 text (invalid bytes stand for themselves).
std::u32string DecodeUtf8(std::string_view text);
