#include "shell/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "core/mathx.h"
#include "platform/byte_stream.h"
#include "platform/graphics.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character code starting at text[pos]; advances pos past it. A byte
// that does not start a well-formed UTF-8 sequence stands for itself.
char32_t NextCode(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t code = lead;
  // The second byte's range rules out overlong forms, surrogates and codes
  // beyond U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  }
  if (extra == 0 || pos + extra >= text.size() || byte(pos + 1) < lo || byte(pos + 1) > hi) {
    ++pos;
    return lead;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if (!IsContinuation(b)) {
      ++pos;
      return lead;
    }
    code = (code << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  return code;
}

// Calls f(glyph) for each character of the text, the glyph being the low
// 8 bits of its code.
template <typename F>
void ForEachGlyph(std::string_view text, F&& f) {
  for (std::size_t pos = 0; pos < text.size();) f(static_cast<int>(NextCode(text, pos) & 255));
}

// Truncation toward zero for pen positions: a position beyond the int range
// (an extreme drawing scale or a very long line) stops at the range's end
// instead of converting out of range.
int PenTrunc(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return Trunc(std::clamp(v, lo, hi));
}

// Every metric is measured inside a glyph cell, so none may exceed the cell.
void CheckMetricsFitTheCell(const TFont& f, const std::string& dat_path) {
  const auto fail = [&](const std::string& what, int value) {
    throw AssetError(dat_path + ": " + what + " " + std::to_string(value) +
                     " does not fit a glyph cell of cellsize " + std::to_string(f.cellsize));
  };
  if (f.cellsize == 0) throw AssetError(dat_path + ": cellsize is 0");
  const struct {
    const char* name;
    int value;
  } metrics[] = {{"offset_x", f.offset_x},
                 {"offset_y", f.offset_y},
                 {"spacing", f.spacing},
                 {"fontheight", f.fontheight}};
  for (const auto& m : metrics) {
    if (m.value > f.cellsize) fail(m.name, m.value);
  }
  for (int c = 0; c < 256; ++c) {
    if (f.widths[c] > f.cellsize) fail("the width of character " + std::to_string(c), f.widths[c]);
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  for (std::size_t pos = 0; pos < text.size();) codes.push_back(NextCode(text, pos));
  return codes;
}

void TFont::ReadMetrics(const std::string& dat_path) {
  std::error_code ec;
  if (std::filesystem::is_directory(dat_path, ec))
    throw AssetError(dat_path + ": is a folder, not a file");
  ByteStream in;
  if (!in.Open(dat_path)) throw AssetError(dat_path + ": cannot open");

  cellsize = offset_x = offset_y = spacing = fontheight = 0;
  widths.fill(0);

  // Numbers 0..255 are the glyph widths, then the five metrics; any further
  // numbers are read and ignored.
  int* const metrics[] = {&cellsize, &offset_x, &offset_y, &spacing, &fontheight};
  int n = 0;
  std::int64_t value = 0;
  int digits = 0;
  auto end_run = [&] {
    if (digits == 0) return;
    const int v = static_cast<int>(value);
    if (n < 256) {
      widths[n] = v;
    } else if (n < 256 + 5) {
      *metrics[n - 256] = v;
    }
    ++n;
    value = 0;
    digits = 0;
  };

  while (!in.Eof()) {
    const int b = in.ReadByte();
    if (b >= '0' && b <= '9') {
      value = value * 10 + (b - '0');
      ++digits;
      if (value > std::numeric_limits<std::int32_t>::max())
        throw AssetError(dat_path + ": number " + std::to_string(n) +
                         " (counting from 0) is beyond the 32-bit int range");
    } else {
      end_run();
    }
  }
  end_run();
}

TFont& TFont::Init(const std::string& path) {
  const std::string dat_path = path + ".dat";
  ReadMetrics(dat_path);
  CheckMetricsFitTheCell(*this, dat_path);
  const std::string png_path = path + ".png";
  auto strip = Image::LoadStrip(png_path, cellsize, cellsize, 0, 256);
  if (strip->Frames() < 256) {
    const std::string side = std::to_string(16LL * cellsize);
    throw AssetError(
        png_path + ": " + std::to_string(strip->Width()) + " x " + std::to_string(strip->Height()) +
        " pixels hold " + std::to_string(strip->Frames()) + " of the 256 glyph cells of cellsize " +
        std::to_string(cellsize) + " (from " + dat_path + "); it needs " + side + " x " + side);
  }
  image = std::move(strip);
  return *this;
}

namespace {
DrawnTextWatcher text_watcher = nullptr;
}  // namespace

void WatchDrawnTexts(DrawnTextWatcher watcher) { text_watcher = watcher; }

void TFont::Draw(std::string_view text, int x, int y, int alignx, int aligny) const {
  if (text_watcher) text_watcher(text);
  if (!image) return;
  Graphics& g = gfx();
  const double sx = g.ScaleX();
  const double sy = g.ScaleY();

  int px = PenTrunc(x - offset_x * sx);
  if (alignx == 1) {
    px = PenTrunc(px - GetWidth(text) * 0.5 * sx);
  } else if (alignx == 2) {
    px = PenTrunc(px - GetWidth(text) * sx);
  }
  int py = PenTrunc(y - offset_y * sy);
  if (aligny == 1) {
    py = PenTrunc(py + GetHeight(text) * 0.5 * sy);
  } else if (aligny == 0) {
    py = PenTrunc(py + GetHeight(text) * sy);
  }

  ForEachGlyph(text, [&](int c) {
    g.DrawImage(*image, static_cast<float>(px), static_cast<float>(py), c);
    px = PenTrunc(px + Advance(c) * sx);
  });
}

double TFont::Advance(int c) const { return static_cast<double>(widths[c]) - offset_x + spacing; }

float TFont::GetWidth(std::string_view text) const {
  double width = 0;
  ForEachGlyph(text, [&](int c) { width += Advance(c); });
  return static_cast<float>(width - spacing);
}

float TFont::GetHeight(std::string_view) const { return static_cast<float>(fontheight); }
