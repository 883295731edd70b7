// The texts' lookup: German unless English is chosen, the English of the
// built-in catalogue, a fallback to German for what the catalogue lacks,
// and a catalogue whose entries are wrong refused rather than trusted.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A .mo file of these entries, in either byte order (the header entry
// first, as msgfmt writes it).
std::vector<unsigned char> Mo(std::vector<std::pair<std::string, std::string>> entries,
                              bool big_endian = false) {
  entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
  // Counts the header entry too, so one pair passed in gives n = 2.
  const auto n = static_cast<std::uint32_t>(entries.size());
  std::vector<unsigned char> out;
  // Writes one 32-bit word byte by byte, so the result does not depend on the machine running the
  // test. Little-endian shifts go 0, 8, 16, 24 and big-endian ones 24, 16, 8, 0.
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = big_endian ? 24 - 8 * i : 8 * i;
      out.push_back(static_cast<unsigned char>(v >> shift));
    }
  };
  // Seven header words take 28 bytes, and each table has 8 bytes per entry, a length and an
  // offset. With n = 2 the tables start at 28 and 44 and the texts at 60.
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  std::string texts;
  std::vector<std::uint32_t> table;
  // The first pass describes the originals, the second the translations. The two tables lie back
  // to back in the file, so one vector holds both.
  for (int side = 0; side < 2; ++side)
    for (const auto& e : entries) {
      const std::string& t = side ? e.second : e.first;
      // The length leaves out the closing NUL, which is still written after each text.
      table.push_back(static_cast<std::uint32_t>(t.size()));
      table.push_back(at + static_cast<std::uint32_t>(texts.size()));
      texts += t;
      texts += '\0';
    }
  // The magic number, the revision, the entry count, the two table offsets, then the size and
  // offset of a hash table, which is absent here.
  for (std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) put(v);
  for (std::uint32_t v : table) put(v);
  out.insert(out.end(), texts.begin(), texts.end());
  return out;
}

class Lookup : public ::testing::Test {
protected:
  // The catalogue and the language are shared by the whole process. Each test has to leave the
  // built-in catalogue and German behind, or the test of the default would depend on the order of
  // running.
  void TearDown() override {
    LoadEnglishCatalogue(BuiltInEnglishCatalogue());
    SetLanguage(Language::kGerman);
  }
};

TEST_F(Lookup, GermanByDefaultIsTheTextAsWritten) {
  EXPECT_EQ(CurrentLanguage(), Language::kGerman);
  const char* text = "Spiel starten";
  // Both sides are const char*, so this compares the pointers, not the characters.
  EXPECT_EQ(Tr(text), text) << "the very same text, not a copy";
  EXPECT_EQ(Tr(std::string("Zurück")), "Zurück");
}

TEST_F(Lookup, TheBuiltInCatalogueHasTheEnglishOfEveryEntry) {
  const CatalogueLoad load = LoadEnglishCatalogue(BuiltInEnglishCatalogue());
  EXPECT_FALSE(load.broken);
  EXPECT_EQ(load.refused, 0);
  EXPECT_GT(load.entries, 100);
  SetLanguage(Language::kEnglish);
  EXPECT_STREQ(Tr("Spiel starten"), "Start game");
  EXPECT_EQ(Format(Tr("Schwierigkeit: {1}"), {Tr("mittel")}), "Difficulty: medium");
  EXPECT_STREQ(Tr("Text, den es nicht gibt"), "Text, den es nicht gibt") << "falls back to German";
  // The catalogue stays loaded; the language alone decides that Tr gives the German again.
  SetLanguage(Language::kGerman);
  EXPECT_STREQ(Tr("Spiel starten"), "Spiel starten");
}

TEST_F(Lookup, EntriesWithOtherPlaceholdersAreRefusedAtLoad) {
  for (const bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
    // An entry is kept when both texts use the same set of placeholders, in whatever order. The
    // first two pass. The third swaps {1} for {2}, the fourth adds one and the fifth loses one.
    // The header entry is in neither count: 2 + 3 are the five given here.
    const CatalogueLoad load = LoadEnglishCatalogue(Mo({{"Zeit: {1}", "Time: {1}"},
                                                        {"{1} gehört zu {2}", "{2} has {1}"},
                                                        {"Weiter mit {1}", "Go on with {2}"},
                                                        {"Zeit", "Time: {1}"},
                                                        {"noch {1} s", "seconds left"}},
                                                       big_endian));
    EXPECT_FALSE(load.broken);
    EXPECT_EQ(load.entries, 2);
    EXPECT_EQ(load.refused, 3);
    SetLanguage(Language::kEnglish);
    EXPECT_EQ(Format(Tr("{1} gehört zu {2}"), {"P", "Pause"}), "Pause has P");
    EXPECT_EQ(Format(Tr("Weiter mit {1}"), {"P"}), "Weiter mit P") << "German, never a wrong value";
    EXPECT_STREQ(Tr("Zeit"), "Zeit");
    EXPECT_STREQ(Tr("noch {1} s"), "noch {1} s");
  }
}

TEST_F(Lookup, ABrokenCatalogueLeavesEverythingGerman) {
  const std::vector<unsigned char> good = Mo({{"Ton", "Sound"}});
  std::vector<unsigned char> bad_magic = good;
  // Changes the first byte from 0xde to 0xdf, which fits the magic number in neither byte order.
  bad_magic[0] ^= 1;
  std::vector<unsigned char> offset_outside = good;
  // Setting the second byte of a little-endian offset to 0x7f makes it at least 32512, while the
  // whole file has 112 bytes.
  offset_outside[28 + 8 * 2 + 4 + 1] = 0x7f;  // the second original's offset
  std::vector<unsigned char> no_nul = good;
  // The last byte is the NUL that ends "Sound", so that text lies inside the file but is not
  // terminated.
  no_nul.back() = 'x';
  // The empty file and the 10-byte one are shorter than the 28-byte header. The last case loses 3
  // bytes, so its final text runs past the end.
  const std::vector<std::vector<unsigned char>> cases = {
      {},     {good.begin(), good.begin() + 10}, bad_magic, offset_outside,
      no_nul, {good.begin(), good.end() - 3}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const CatalogueLoad load = LoadEnglishCatalogue(cases[i]);
    EXPECT_TRUE(load.broken);
    EXPECT_EQ(load.entries, 0);
    SetLanguage(Language::kEnglish);
    EXPECT_STREQ(Tr("Ton"), "Ton");
  }
  EXPECT_FALSE(LoadEnglishCatalogue(good).broken);
  // English is still chosen from the loop, so a good catalogue works at once after broken ones.
  EXPECT_STREQ(Tr("Ton"), "Sound");
}

TEST(Format, FillsPlaceholdersInAnyOrderAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    const char* out;
  } cases[] = {
      {"Zeit: {1}", "Zeit: 1:05"},
      {"{2} vor {1}", "b vor 1:05"},
      {"{1}{1}", "1:051:05"},
      {"{3} fehlt", "{3} fehlt"},
      {"{0} {33} {x} {1", "{0} {33} {x} {1"},
      {"{{1}} und {{", "{1}} und {"},
      {"10 % {}", "10 % {}"},
      {"", ""},
  };
  // With two values, {3} has nothing to insert and stays. Numbers start at 1 and have one digit,
  // so {0} and {33} stay as well. A doubled opening brace becomes a single one, while closing
  // braces are copied as they are.
  for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, {"1:05", "b"}), c.out) << c.pattern;
  // Bit n - 1 stands for {n}: {1} and {2} give binary 11. The escaped {{3} and the two-digit {40}
  // set no bit.
  EXPECT_EQ(Placeholders("{2} und {1}, {{3}, {40}"), 0b11u);
}

}  // namespace
