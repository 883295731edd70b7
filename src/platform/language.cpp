#include "platform/language.h"

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/browser_page.h"
#endif

namespace {

using Catalogue = std::unordered_map<std::string, std::string>;

Language language = Language::kGerman;
const Catalogue* english = nullptr;

// Every catalogue read stays until the end, so that no text handed out
// ever dangles (only the tests read more than one).
std::vector<std::unique_ptr<Catalogue>>& Catalogues() {
  static std::vector<std::unique_ptr<Catalogue>> all;
  return all;
}

const Catalogue& English() {
  if (!english) LoadEnglishCatalogue(BuiltInEnglishCatalogue());
  return *english;
}

// A placeholder "{n}" at `at`: n from 1 to 32, else 0; `length` its length.
int PlaceholderAt(std::string_view text, std::size_t at, std::size_t& length) {
  if (text[at] != '{') return 0;
  std::size_t end = at + 1;
  int n = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9' && n <= 32) {
    n = n * 10 + (text[end] - '0');
    ++end;
  }
  if (end == at + 1 || end >= text.size() || text[end] != '}' || n < 1 || n > 32) return 0;
  length = end + 1 - at;
  return n;
}

}  // namespace

void SetLanguage(Language chosen) {
#ifdef __EMSCRIPTEN__
  if (chosen != language) SetPageLanguage(chosen == Language::kEnglish);
#endif
  language = chosen;
}

Language CurrentLanguage() { return language; }

const char* Tr(const char* german) {
  if (language == Language::kGerman) return german;
  const Catalogue& texts = English();
  const auto found = texts.find(german);
  return found == texts.end() ? german : found->second.c_str();
}

std::string Tr(const std::string& german) {
  if (language == Language::kGerman) return german;
  const Catalogue& texts = English();
  const auto found = texts.find(german);
  return found == texts.end() ? german : found->second;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 2, "{{") == 0) {
      out += '{';
      i += 2;
      continue;
    }
    std::size_t length = 0;
    const int n = PlaceholderAt(pattern, i, length);
    if (n && static_cast<std::size_t>(n) <= values.size()) {
      out += values.begin()[n - 1];
      i += length;
      continue;
    }
    out += pattern[i++];
  }
  return out;
}

std::uint32_t Placeholders(std::string_view pattern) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 2, "{{") == 0) {
      i += 2;
      continue;
    }
    std::size_t length = 0;
    if (const int n = PlaceholderAt(pattern, i, length)) {
      bits |= 1u << (n - 1);
      i += length;
      continue;
    }
    ++i;
  }
  return bits;
}

// The .mo format: a magic number (which also tells the byte order), a
// revision, the number of texts, then where the tables of the originals and
// of the translations begin; each table holds a length and an offset per
// text, and every text ends in a NUL the length does not count.
CatalogueLoad LoadEnglishCatalogue(std::span<const unsigned char> mo) {
  CatalogueLoad load;
  auto texts = std::make_unique<Catalogue>();
  bool swapped = false;
  // Offsets are counted in 64 bits: a wild one cannot wrap round to a small
  // one where size_t has 32 (the browser's).
  const std::uint64_t size = mo.size();
  auto word = [&](std::uint64_t at, std::uint32_t& value) {
    if (at + 4 > size) return false;
    const unsigned char* p = mo.data() + at;
    value = swapped ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                       std::uint32_t{p[2]} << 8 | p[3])
                    : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                       std::uint32_t{p[1]} << 8 | p[0]);
    return true;
  };
  auto text = [&](std::uint64_t table, std::uint32_t i, std::string_view& out) {
    std::uint32_t length = 0, offset = 0;
    if (!word(table + 8 * std::uint64_t{i}, length) ||
        !word(table + 8 * std::uint64_t{i} + 4, offset))
      return false;
    if (std::uint64_t{offset} + length >= size || mo[std::size_t{offset} + length] != 0)
      return false;
    out = std::string_view(reinterpret_cast<const char*>(mo.data()) + offset, length);
    return true;
  };
  std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
  bool ok = word(0, magic);
  if (ok && magic == 0xde120495u) {
    swapped = true;
    word(0, magic);
  }
  ok =
      ok && magic == 0x950412deu && word(8, count) && word(12, originals) && word(16, translations);
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::string_view german, translated;
    ok = text(originals, i, german) && text(translations, i, translated);
    // The header (the empty text) and plural or context entries, which the
    // game does not use, are passed over.
    if (!ok || german.empty() || german.find('\0') != std::string_view::npos ||
        german.find('\4') != std::string_view::npos)
      continue;
    if (Placeholders(german) != Placeholders(translated)) {
      std::fprintf(stderr,
                   "vendral: the English for \"%.*s\" has other placeholders; kept German\n",
                   static_cast<int>(german.size()), german.data());
      ++load.refused;
      continue;
    }
    texts->emplace(std::string(german), std::string(translated));
  }
  if (!ok) {
    texts->clear();
    load.broken = true;
    load.refused = 0;
  }
  load.entries = static_cast<int>(texts->size());
  english = texts.get();
  Catalogues().push_back(std::move(texts));
  return load;
}
