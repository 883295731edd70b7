/*
 * Tests TFont, its .dat metrics, its glyph strip and its text drawing, together with the UTF-8
 * decoder. The .dat tests write number text into a temporary folder and read it back, first
 * through ReadMetrics alone and then through Init, which also checks the metrics against the cell
 * and the image. The measuring and drawing tests skip the files: they use a small font built in
 * memory and compare the image calls that a recording graphics layer receives from Draw. The
 * helpers FullNumbers, Join and WithNumber produce the .dat text for both groups, so an index into
 * that number list means the same thing throughout.
 */
#include "shell/ui/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <numeric>

#include "platform/recording_graphics.h"
#include "scoped_graphics.h"
#include "test_files.h"

namespace {

// The numbers of a complete font file: widths 0..255 are code mod 17 (all
// within the cell), then cellsize 16, offset_x 2, offset_y 12, spacing 1,
// fontheight 9.
int FullWidth(int code) { return code % 17; }

// Gives 261 numbers in file order: index 0 to 255 is the width of that character code, 256
// cellsize, 257 offset_x, 258 offset_y, 259 spacing and 260 fontheight. WithNumber and the
// shortened list in DatCases rely on these positions.
std::vector<long long> FullNumbers() {
  std::vector<long long> n;
  for (int c = 0; c < 256; ++c) n.push_back(FullWidth(c));
  n.insert(n.end(), {16, 2, 12, 1, 9});
  return n;
}

// Puts sep between numbers only, not before the first or after the last. A case that needs leading
// or trailing bytes adds them itself, which is how the end of the file right after a digit gets
// covered.
std::string Join(const std::vector<long long>& numbers, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += sep;
    out += std::to_string(numbers[i]);
  }
  return out;
}

// The number fields of a TFont without its image, so that a test can compare a whole font in one
// EXPECT_EQ. The zero defaults matter: they are the expected result for numbers a file does not
// contain.
struct Metrics {
  std::array<int, 256> widths{};
  int cellsize = 0, offset_x = 0, offset_y = 0, spacing = 0, fontheight = 0;
  bool operator==(const Metrics&) const = default;
};

// The order must follow the members of Metrics, since this is aggregate initialisation and the
// last five are all ints: a swap would compile.
Metrics Of(const TFont& f) {
  return {f.widths, f.cellsize, f.offset_x, f.offset_y, f.spacing, f.fontheight};
}

// The expected result for FullNumbers, with the values written out again by name instead of by
// index. A change to one of the two needs the same change in the other.
Metrics FullMetrics() {
  Metrics m;
  for (int c = 0; c < 256; ++c) m.widths[c] = FullWidth(c);
  m.cellsize = 16;
  m.offset_x = 2;
  m.offset_y = 12;
  m.spacing = 1;
  m.fontheight = 9;
  return m;
}

// GoogleTest finds this by argument lookup and prints it when a comparison fails. It shows only
// three of the 256 widths, so two values that print alike can still differ in another width.
void PrintTo(const Metrics& m, std::ostream* os) {
  *os << "cellsize " << m.cellsize << " offset " << m.offset_x << "," << m.offset_y << " spacing "
      << m.spacing << " fontheight " << m.fontheight << " widths[0,1,255] " << m.widths[0] << ","
      << m.widths[1] << "," << m.widths[255];
}

// One .dat text and the metrics it must give. The friend PrintTo keeps failure output to the
// case's name instead of the raw contents, which can hold hundreds of numbers and bytes that are
// not valid text.
struct DatCase {
  std::string name;
  friend void PrintTo(const DatCase& c, std::ostream* os) { *os << c.name; }
  std::string contents;
  Metrics expected;
};

class DatReader : public ::testing::TestWithParam<DatCase> {};

TEST_P(DatReader, ReadsTheNumbersInOrder) {
  const DatCase& c = GetParam();
  TempDir dir;
  WriteText(dir / "f.dat", c.contents);
  // A new font for each case, so a field the file does not reach shows its starting zero and not a
  // value from an earlier read.
  TFont font;
  font.ReadMetrics(dir / "f.dat");
  EXPECT_EQ(Of(font), c.expected);
}

// The cases vary the bytes between the numbers, then the count of numbers, then their size.
// ReadMetrics is expected to accept short and even empty files; refusing an unusable font is left
// to Init.
std::vector<DatCase> DatCases() {
  const std::vector<long long> full = FullNumbers();
  // These texts hold the same 261 numbers and must give the same metrics. Letters, punctuation and
  // bytes above 127 count as separators, a run of them acts as one, and leading zeros do not
  // change the base: "0016" is 16.
  std::vector<DatCase> cases = {
      {"LineBreaks", Join(full, "\n") + "\n", FullMetrics()},
      {"CommasAndSpaces", Join(full, ", "), FullMetrics()},
      {"CrLf", Join(full, "\r\n") + "\r\n", FullMetrics()},
      {"AnyNonDigitBytesInARow",
       std::string("w:").append(Join(full, " \t;x\xC3\xA4\xFF--")) + " end", FullMetrics()},
      {"EndsRightAfterTheLastDigit", Join(full, " "), FullMetrics()},
      {"LeadingZeros", std::string("0").append(Join(full, " 00")), FullMetrics()},
  };

  // A minus sign only separates: "-3" reads as 3.
  cases.push_back(
      {"MinusSignIsASeparator", std::string("-").append(Join(full, " -")), FullMetrics()});
  // With a bare "-" between the numbers, "16-2-12" has to read as 16, 2 and 12, neither as
  // negative values nor as a subtraction.
  cases.push_back({"MinusBetweenNumbers", Join(full, "-"), FullMetrics()});

  // The extra numbers still fit a 32-bit int. A larger one is an error even in this ignored part,
  // as HugeIgnoredNumberStillChecked shows below.
  std::vector<long long> more = full;
  more.insert(more.end(), {777, 888, 2147483647});
  cases.push_back({"NumbersAfterTheMetricsAreIgnored", Join(more, " "), FullMetrics()});

  // The first 258 numbers are indices 0 to 257, so offset_x is the last one present, and offset_y,
  // spacing and fontheight stay zero.
  std::vector<long long> up_to_offset_x(full.begin(), full.begin() + 258);
  Metrics partial = FullMetrics();
  partial.offset_y = partial.spacing = partial.fontheight = 0;
  cases.push_back({"TooFewNumbersLeaveTheRestZero", Join(up_to_offset_x, " "), partial});

  Metrics three;
  three.widths[0] = 5;
  three.widths[1] = 6;
  three.widths[2] = 7;
  cases.push_back({"OnlyThreeWidths", "5 6 7", three});
  cases.push_back({"Empty", "", Metrics{}});
  cases.push_back({"NoDigits", "keine Zahlen -,\n", Metrics{}});

  // The largest value that reading accepts. Init refuses such a width later because it does not
  // fit the cell, and 2147483648 already fails while reading.
  Metrics largest;
  largest.widths[0] = 2147483647;
  cases.push_back({"LargestInt", "2147483647", largest});
  return cases;
}

// The name generator's results become part of the test names, so they must be unique within the
// suite and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Font, DatReader, ::testing::ValuesIn(DatCases()),
                         [](const auto& info) { return info.param.name; });

// A font whose .png is a 16 × 16 grid of cellsize × cellsize cells.
void WriteFont(const TempDir& dir, const std::string& base, const std::string& dat, int cellsize) {
  // The .dat text is written as given and cellsize sets just the image size, so the two may
  // disagree. The error cases use this to pair a wrong number with a good 256 × 256 image. A
  // cellsize of 0 or less writes no image.
  WriteText(dir / (base + ".dat"), dat);
  if (cellsize > 0)
    testpng::WriteFilled(dir / (base + ".png"), 16 * cellsize, 16 * cellsize, 255, 255, 255, 255);
}

TEST(Font, InitLoadsMetricsAndA256CellStrip) {
  TempDir dir;
  WriteFont(dir, "font", Join(FullNumbers(), " "), 16);
  TFont font;
  TFont& result = font.Init(dir / "font");
  // Init hands back the font itself, not a copy, so a call can be chained or bound to a reference.
  EXPECT_EQ(&result, &font);
  EXPECT_EQ(Of(font), FullMetrics());
  ASSERT_TRUE(font.image);
  EXPECT_EQ(font.image->Frames(), 256);
  EXPECT_EQ(font.image->CellWidth(), 16);
  EXPECT_EQ(font.image->CellHeight(), 16);
  EXPECT_EQ(font.image->CellX(17), 16);  // row-major: code 17 is row 1, column 1
  EXPECT_EQ(font.image->CellY(17), 16);
  // The handle has to stay at the cell's top left corner, because Draw's expected positions below
  // are those of the cell's corner.
  EXPECT_EQ(font.image->HandleX(), 0);
  EXPECT_EQ(font.image->HandleY(), 0);
}

// Bad font files stop the game at start-up with a message naming the file.
struct InitErrorCase {
  std::string name;
  friend void PrintTo(const InitErrorCase& c, std::ostream* os) { *os << c.name; }
  // Writes the files of the case. It is a function because the folder exists only once the test
  // body runs, long after the case list was built.
  std::function<void(const TempDir&)> make;
  std::string file;    // the file the message must name
  std::string reason;  // part of the message
};

class FontInitErrors : public ::testing::TestWithParam<InitErrorCase> {};

TEST_P(FontInitErrors, ThrowAssetErrorNamingTheFile) {
  const InitErrorCase& c = GetParam();
  TempDir dir;
  c.make(dir);
  TFont font;
  try {
    font.Init(dir / "font");
    // Reached only when Init returns normally. An exception of another type is not caught here
    // either, and GoogleTest reports it as a failure.
    FAIL() << "no error";
  } catch (const AssetError& e) {
    const std::string msg = e.what();
    // The message must hold the path inside the temporary folder, not just the bare file name, so
    // that a user can tell which copy is meant.
    EXPECT_NE(msg.find(dir / c.file), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
  }
}

// Returns the full number list with one entry replaced. The value is text, so it can be a number
// beyond int. The index follows FullNumbers: 65 is the width of 'A', 256 is cellsize, and it must
// stay below 261.
std::string WithNumber(std::size_t index, const std::string& value) {
  std::vector<std::string> parts;
  for (long long n : FullNumbers()) parts.push_back(std::to_string(n));
  parts[index] = value;
  std::string out;
  for (const auto& p : parts) out += p + " ";
  return out;
}

// Each case breaks one thing and leaves the rest usable, so the reason in the message can come
// from that fault alone. A cellsize of 0 and a file too short to reach cellsize give the same
// message, because missing numbers stay zero. The limits are tight: with cellsize 16, a width or
// fontheight of 17 is refused while the width 16 in FullNumbers passes.
INSTANTIATE_TEST_SUITE_P(
    Font, FontInitErrors,
    ::testing::Values(
        InitErrorCase{"MissingDat",
                      [](const TempDir& d) {
                        // The image is written so that the missing .dat is the only thing wrong.
                        testpng::WriteFilled(d / "font.png", 256, 256, 255, 255, 255, 255);
                      },
                      "font.dat", "cannot open"},
        InitErrorCase{"MissingPng",
                      [](const TempDir& d) { WriteText(d / "font.dat", Join(FullNumbers(), " ")); },
                      "font.png", "cannot open"},
        InitErrorCase{
            "WidthBeyondInt",
            [](const TempDir& d) { WriteFont(d, "font", WithNumber(65, "2147483648"), 16); },
            "font.dat", "32-bit"},
        InitErrorCase{"HugeIgnoredNumberStillChecked",
                      [](const TempDir& d) {
                        // This number is too large even for long long, so it cannot go through
                        // FullNumbers and Join and is appended as text.
                        WriteFont(d, "font", Join(FullNumbers(), " ") + " 99999999999999999999",
                                  16);
                      },
                      "font.dat", "32-bit"},
        InitErrorCase{"CellsizeZero",
                      [](const TempDir& d) { WriteFont(d, "font", WithNumber(256, "0"), 16); },
                      "font.dat", "cellsize is 0"},
        InitErrorCase{"CellsizeMissing",
                      [](const TempDir& d) { WriteFont(d, "font", "1 2 3", 16); }, "font.dat",
                      "cellsize is 0"},
        // The metrics must fit the glyph cell and the image must hold all
        // 256 cells.
        InitErrorCase{"WidthBeyondTheCell",
                      [](const TempDir& d) { WriteFont(d, "font", WithNumber(65, "17"), 16); },
                      "font.dat", "width of character 65 17 does not fit"},
        InitErrorCase{
            "WidthNearTheIntLimit",
            [](const TempDir& d) { WriteFont(d, "font", WithNumber(255, "2147483647"), 16); },
            "font.dat", "width of character 255"},
        InitErrorCase{
            "OffsetXBeyondTheCell",
            [](const TempDir& d) { WriteFont(d, "font", WithNumber(257, "2147483600"), 16); },
            "font.dat", "offset_x 2147483600 does not fit"},
        InitErrorCase{"OffsetYBeyondTheCell",
                      [](const TempDir& d) { WriteFont(d, "font", WithNumber(258, "40"), 16); },
                      "font.dat", "offset_y 40"},
        InitErrorCase{"SpacingBeyondTheCell",
                      [](const TempDir& d) { WriteFont(d, "font", WithNumber(259, "99"), 16); },
                      "font.dat", "spacing 99"},
        InitErrorCase{"FontheightBeyondTheCell",
                      [](const TempDir& d) { WriteFont(d, "font", WithNumber(260, "17"), 16); },
                      "font.dat", "fontheight 17"},
        InitErrorCase{"HugeCellsize",
                      [](const TempDir& d) {
                        // The files are written separately because WriteFont would size the image
                        // from its cellsize. In a 256 pixel image no cell of 100000 fits, hence
                        // the 0 in the message.
                        WriteText(d / "font.dat", WithNumber(256, "100000"));
                        testpng::WriteFilled(d / "font.png", 256, 256, 255, 255, 255, 255);
                      },
                      "font.png", "hold 0 of the 256 glyph cells of cellsize 100000"},
        InitErrorCase{"ImageTooSmallForTheCells",
                      [](const TempDir& d) {
                        WriteText(d / "font.dat", Join(FullNumbers(), " "));
                        // Half the needed height: 256 / 16 = 16 columns by 128 / 16 = 8 rows gives
                        // the 128 cells the message reports.
                        testpng::WriteFilled(d / "font.png", 256, 128, 255, 255, 255, 255);
                      },
                      "font.png", "hold 128 of the 256 glyph cells of cellsize 16"},
        InitErrorCase{"DatIsAFolder",
                      [](const TempDir& d) {
                        // A folder at the file's path exists, so a check for existence alone would
                        // not catch it; the message must say what is there instead.
                        std::filesystem::create_directory(d / "font.dat");
                        testpng::WriteFilled(d / "font.png", 256, 256, 255, 255, 255, 255);
                      },
                      "font.dat", "is a folder"},
        InitErrorCase{"PngIsAFolder",
                      [](const TempDir& d) {
                        WriteText(d / "font.dat", Join(FullNumbers(), " "));
                        std::filesystem::create_directory(d / "font.png");
                      },
                      "font.png", "is a folder"},
        InitErrorCase{"PngNotAPng",
                      [](const TempDir& d) {
                        WriteText(d / "font.dat", Join(FullNumbers(), " "));
                        // The file exists and can be read, but its bytes are plain text, so the
                        // failure has to come from decoding and not from opening.
                        WriteText(d / "font.png", "glyphs");
                      },
                      "font.png", "not a PNG"}),
    [](const auto& info) { return info.param.name; });

// A small font for measuring and drawing: cellsize 8, pen at x 1, baseline at
// y 6, spacing 1, fontheight 5. Widths: 'A' 6 (advance 6), 'B' 4 (advance 4),
// 'i' 3 (advance 3), ä (228) 5 (advance 5), ',' (44) 2 (advance 2).
TFont SmallFont() {
  TFont f;
  f.cellsize = 8;
  f.offset_x = 1;
  f.offset_y = 6;
  f.spacing = 1;
  f.fontheight = 5;
  f.widths['A'] = 6;
  f.widths['B'] = 4;
  f.widths['i'] = 3;
  f.widths[228] = 5;
  f.widths[44] = 2;
  // 128 × 128 pixels in cells of 8 make 16 × 16 = 256 frames, one for each code. The pixels are
  // all zero, since the tests look at the recorded calls and not at the picture.
  f.image = Image::FromPixels(128, 128, std::vector<std::uint8_t>(128 * 128 * 4), 8, 8, 0, 256);
  return f;
}

TEST(Font, GetWidthSumsAdvancesLessOneSpacing) {
  // The width is the sum of the advances less one spacing, because no gap follows the last glyph.
  // Code 300 is reduced to its low 8 bits: 300 − 256 = 44, with width 2, gives 2 − 1 = 1.
  const TFont f = SmallFont();
  const std::vector<std::pair<std::string, float>> cases = {
      {"", -1},         // nothing but the subtracted spacing
      {"A", 5},         // 6 − 1 + 1 − 1
      {"AB", 9},        // 6 + 4 − 1
      {"BiA", 12},      // 4 + 3 + 6 − 1
      {"\xC3\xA4", 4},  // ä in UTF-8 is one character, code 228
      {"\xC4\xAC", 1},  // code 300 measures as glyph 44
      {"\xE4", 4},      // a stray Latin-1 byte stands for itself
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(f.GetWidth(text), width) << text;
  // The height is fontheight whatever the text is, so a caller can lay out a line before its text
  // is known.
  EXPECT_EQ(f.GetHeight("whatever"), 5);
  EXPECT_EQ(f.GetHeight(""), 5);
}

// One expected draw call: the frame, which equals the character's low 8 bits, and the top left
// corner of its cell.
struct Glyph {
  int frame;
  float x, y;
  bool operator==(const Glyph&) const = default;
};

void PrintTo(const Glyph& g, std::ostream* os) {
  *os << "glyph " << g.frame << " at (" << g.x << ", " << g.y << ")";
}

// For alignx 0 is left, 1 centre and 2 right; for aligny 0 is top, 1 centre and 2 baseline. Other
// values act as left and baseline. The scale applies to both axes.
struct DrawCase {
  std::string name;
  friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
  std::string text;
  int x, y, alignx, aligny;
  float scale;
  std::vector<Glyph> glyphs;
};

class FontDraw : public ::testing::TestWithParam<DrawCase> {};

// Checked at (100, 50). "AB" is 9 wide; the pen starts offset_x left of the
// text's left edge and the cells' tops lie offset_y above the baseline.
TEST_P(FontDraw, PlacesEachGlyphByTheAlignmentRules) {
  // At scale 1, left and top, 'A' lands at x 100 − 1 = 99 and y 50 + 5 − 6 = 49, and 'B' one
  // advance on at 99 + 6 = 105. At scale 2 the offsets, height and advances double while the point
  // (100, 50) does not: 98, 48 and 110.
  const DrawCase& c = GetParam();
  const TFont f = SmallFont();
  RecordingGraphics rec;
  const ScopedGraphics layer(rec);
  rec.SetScale(c.scale, c.scale);
  // Colour, alpha and blend get unusual values, so the checks below would notice if Draw set its
  // own.
  rec.SetColor(10, 20, 30);
  rec.SetAlpha(0.5f);
  rec.SetBlend(kBlendLight);
  f.Draw(c.text, c.x, c.y, c.alignx, c.aligny);

  std::vector<Glyph> drawn;
  for (const auto& call : rec.Calls()) {
    // Fatal, because the checks that follow make sense for an image call only. Empty text records
    // no call, so then the comparison after the loop does the checking.
    ASSERT_EQ(call.kind, RecordingGraphics::Kind::Image);
    EXPECT_EQ(call.image, f.image.get());
    // The caller's drawing state is used as it is.
    EXPECT_EQ(call.scale_x, c.scale);
    EXPECT_EQ(call.r, 10);
    EXPECT_EQ(call.alpha, 0.5f);
    EXPECT_EQ(call.blend, kBlendLight);
    drawn.push_back({call.frame, call.x, call.y});
  }
  // Compares the whole list, so a missing glyph, an extra one or a wrong order fails as well as a
  // wrong position.
  EXPECT_EQ(drawn, c.glyphs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Font, FontDraw, ::testing::Values(
    // Left/top: x is the left edge, y is fontheight above the baseline.
    DrawCase{"LeftTop", "AB", 100, 50, 0, 0, 1, {{'A', 99, 49}, {'B', 105, 49}}},
    // Centre: half of width 9 (4.5) and of fontheight 5 (2.5), truncated
    // at each step.
    DrawCase{"Centre", "AB", 100, 50, 1, 1, 1, {{'A', 94, 46}, {'B', 100, 46}}},
    DrawCase{"CentreTruncatesTowardZero", "AB", 0, 0, 1, 1, 1, {{'A', -5, -3}, {'B', 1, -3}}},
    // Right/baseline: the last glyph's right edge (its cell's left edge +
    // its width) ends at x and the baseline is y.
    DrawCase{"RightBaseline", "AB", 100, 50, 2, 2, 1, {{'A', 90, 44}, {'B', 96, 44}}},
    DrawCase{"OtherValuesActAsLeftAndBaseline", "AB", 100, 50, 7, -1, 1, {{'A', 99, 44}, {'B', 105, 44}}},
    DrawCase{"LeftTopScale2", "AB", 100, 50, 0, 0, 2, {{'A', 98, 48}, {'B', 110, 48}}},
    DrawCase{"CentreScale2", "AB", 100, 50, 1, 1, 2, {{'A', 89, 43}, {'B', 101, 43}}},
    DrawCase{"RightBaselineScale2", "AB", 100, 50, 2, 2, 2, {{'A', 80, 38}, {'B', 92, 38}}},
    DrawCase{"CodesAbove255UseTheirLow8Bits", "\xC4\xAC" "A", 0, 0, 0, 2, 1, {{44, -1, -6}, {'A', 1, -6}}},
    DrawCase{"UmlautIsCode228", "\xC3\xA4i", 0, 0, 0, 2, 1, {{228, -1, -6}, {'i', 4, -6}}},
    DrawCase{"EmptyTextDrawsNothing", "", 100, 50, 1, 1, 1, {}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// The pen is an int: at any scale, however extreme, it stops at the int
// range instead of converting a float beyond it (undefined behaviour, which
// the sanitizer build reports).
TEST(Font, PenStaysInTheIntRangeAtExtremeScales) {
  const TFont f = SmallFont();
  RecordingGraphics rec;
  SetGraphics(&rec);
  for (float scale : {1e30f, -1e30f, std::numeric_limits<float>::infinity()}) {
    rec.Clear();
    rec.SetScale(scale, scale);
    f.Draw("AB", 100, 50, 1, 1);
    // Stopping the pen at the limit must not drop a glyph: both letters are still drawn.
    ASSERT_EQ(rec.Calls().size(), 2u) << scale;
    for (const auto& call : rec.Calls()) {
      EXPECT_GE(call.x, static_cast<float>(std::numeric_limits<int>::min())) << scale;
      // The largest int, 2147483647, has no exact float and becomes 2147483648 here. A pen stopped
      // at the limit goes through the same rounding, so it still meets the bound.
      EXPECT_LE(call.x, static_cast<float>(std::numeric_limits<int>::max())) << scale;
      EXPECT_LE(std::abs(call.y), static_cast<float>(std::numeric_limits<int>::max())) << scale;
    }
  }
  // Only the x scale is NaN, so the y position is computed as usual.
  rec.SetScale(std::numeric_limits<float>::quiet_NaN(), 1);
  rec.Clear();
  f.Draw("AB", 100, 50, 2, 2);
  // The recorder is a local of this test, so the global graphics must not point at it after the
  // test ends. Its recorded calls can still be read.
  SetGraphics(nullptr);
  ASSERT_EQ(rec.Calls().size(), 2u);
  EXPECT_EQ(rec.Calls()[0].x, 0) << "a NaN pen starts at 0";
}

// A font that was never loaded has no strip to take glyphs from. Draw must return quietly even
// though the text is not empty.
TEST(Font, DrawBeforeInitDrawsNothing) {
  RecordingGraphics rec;
  const ScopedGraphics layer(rec);
  TFont().Draw("AB", 0, 0, 0, 0);
  EXPECT_TRUE(rec.Calls().empty());
}

// The input bytes and the code points expected from them, one element for each character to draw.
struct Utf8Case {
  std::string name;
  friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
  std::string bytes;
  std::u32string codes;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

// A well-formed sequence becomes one code; a byte that is not part of one becomes the code of its
// own value. So E2 82 followed by 'x' gives three codes, and the overlong C0 80 gives two. Old
// Latin-1 text therefore stays readable, because its byte values equal the code points.
TEST_P(Utf8, DecodesCharactersAndKeepsStrayBytes) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().codes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Font, Utf8, ::testing::Values(
    Utf8Case{"Ascii", "Hi 1", U"Hi 1"},
    Utf8Case{"GermanText", "Gr\xC3\xBC\xC3\x9F" "e \xC3\x84", U"Gr\u00FC\u00DFe \u00C4"},
    Utf8Case{"ThreeAndFourBytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},
    Utf8Case{"StrayLatin1Byte", "F\xE4hre", U"F\u00E4hre"},
    Utf8Case{"CutShortAtTheEnd", "a\xC3", U"a\u00C3"},
    Utf8Case{"CutShortBeforeAnAsciiByte", "\xE2\x82x", U"\u00E2\u0082x"},
    Utf8Case{"Overlong", "\xC0\x80", U"\u00C0\u0080"},
    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
