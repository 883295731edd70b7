#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The language the game's texts are shown in. The texts are written in
// German in the code and looked up by their German words in the English
// catalogue (po/en.po, built into the program as a gettext .mo): German
// stays exactly what the code says, and a text the catalogue lacks stays
// German in English too.
enum class Language { kGerman, kEnglish };

// German until the player's settings say otherwise.
void SetLanguage(Language language);
Language CurrentLanguage();

// Marks a German text for the catalogue without looking it up: for tables
// that stay plain data and are looked up where they are shown.
#define N_(text) text

// The text in the language chosen: German as written, or its English form.
// The pointer stays valid for the whole run.
const char* Tr(const char* german);
std::string Tr(const std::string& german);

// Fills a text's placeholders: {1} takes the first value, {2} the second
// and so on, in whatever order a translation puts them. A placeholder with
// no value stays as it is written; "{{" is a brace.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

// The placeholders a text uses, as bits (bit n - 1 for {n}).
std::uint32_t Placeholders(std::string_view pattern);

// A catalogue as the .mo file's bytes. Entries whose English form uses
// other placeholders than the German are refused (left German), so a slip
// in a translation can never fill in the wrong value; `refused` counts
// them. A file that is no .mo catalogue at all gives an empty catalogue and
// `broken`.
struct CatalogueLoad {
  int entries = 0;
  int refused = 0;
  bool broken = false;
};
CatalogueLoad LoadEnglishCatalogue(std::span<const unsigned char> mo);

// The catalogue built into the program (po/en.po at build time).
std::span<const unsigned char> BuiltInEnglishCatalogue();
