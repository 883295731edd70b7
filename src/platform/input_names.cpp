#include "platform/input_names.h"

#include <SDL.h>
#include <strings.h>

#include <array>

#include "platform/language.h"

namespace {

// Comparing the lengths first keeps strncasecmp inside a view that need not end in a null, and
// stops "Mouse" from matching as the start of "Mouse Left".
bool Same(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

constexpr std::array<const char*, kMouseButtons + 1> kMouseNames{
    "", "Mouse Left", "Mouse Middle", "Mouse Right", "Mouse 4", "Mouse 5"};
constexpr std::array<const char*, kMouseButtons + 1> kMouseLabels{
    "", N_("Maus links"), N_("Maus Mitte"), N_("Maus rechts"), N_("Maus 4"), N_("Maus 5")};
constexpr std::array<const char*, 3> kWheelNames{"", "Wheel Up", "Wheel Down"};
constexpr std::array<const char*, 3> kWheelLabels{"", N_("Rad hoch"), N_("Rad runter")};

// The game's pad buttons and SDL's names for them.
constexpr std::array<SDL_GameControllerButton, kPadButtonCount - 1> kPadSdl{
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr std::array<const char*, kPadButtonCount> kPadLabels{
    "Pad A",         "Pad B",          "Pad X",  "Pad Y",        "Pad Back",
    "Pad Start",     "Pad LB",         "Pad RB", N_("Pad hoch"), N_("Pad runter"),
    N_("Pad links"), N_("Pad rechts"), "Pad RT"};

// The one character of a UTF-8 text, or -1 when it holds more or none.
int SingleCharacter(const std::string& text) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (text.size() == 1 && b[0] < 0x80) return b[0];
  if (text.size() == 2 && (b[0] & 0xe0) == 0xc0 && (b[1] & 0xc0) == 0x80)
    return (b[0] & 0x1f) << 6 | (b[1] & 0x3f);
  return -1;
}

// What the key cap at this place shows under the keyboard layout in force:
// the layout's name of the key, its letters in capitals as on the caps
// (SDL capitalises a to z only). The game's fonts hold Latin-1; a key whose
// name they cannot show (a dead key, another script) keeps its place's name.
std::string KeyCapLabel(SDL_Scancode scancode) {
  const char* place = SDL_GetScancodeName(scancode);
  const std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
  if (name.empty()) return place ? place : "";
  const int c = SingleCharacter(name);
  if (c < 0) {
    // A name of several characters is SDL's own ("Left Shift", "F11").
    for (unsigned char byte : name) {
      if (byte >= 0x80) return place ? place : "";
    }
    return name;
  }
  // à to þ, but not ÷, have capitals 32 below them.
  const int cap = c >= 0xe0 && c <= 0xfe && c != 0xf7 ? c - 0x20 : c;
  if (cap < 0x80) return std::string(1, static_cast<char>(cap));
  return {static_cast<char>(0xc0 | cap >> 6), static_cast<char>(0x80 | (cap & 0x3f))};
}

// The right trigger is an axis to SDL, so kPadSdl has no entry for it. It must be handled before
// the range check, which would turn it away: its value 12 equals the size of the table.
std::string PadName(int button) {
  if (button == kPadRightTrigger)
    return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  if (button < 0 || button >= static_cast<int>(kPadSdl.size())) return "";
  const char* name = SDL_GameControllerGetStringForButton(kPadSdl[button]);
  return name ? name : "";
}

}  // namespace

std::string InputName(InputId id) {
  switch (id.kind) {
    case InputId::kKey: {
      if (id.code <= SDL_SCANCODE_UNKNOWN || id.code >= SDL_NUM_SCANCODES) return "";
      const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(id.code));
      return name ? name : "";
    }
    case InputId::kMouse:
      return id.code >= 1 && id.code <= kMouseButtons ? kMouseNames[id.code] : "";
    case InputId::kWheel:
      return id.code == kWheelUp || id.code == kWheelDown ? kWheelNames[id.code] : "";
    case InputId::kPad:
      return PadName(id.code);
    default:
      return "";
  }
}

InputId KeyOrMouseFromName(std::string_view name) {
  for (int b = 1; b <= kMouseButtons; ++b) {
    if (Same(name, kMouseNames[b])) return {InputId::kMouse, b};
  }
  for (int w = 1; w <= 2; ++w) {
    if (Same(name, kWheelNames[w])) return {InputId::kWheel, w};
  }
  // SDL gives 0 for a name it does not know, so only a positive scancode counts as a key.
  const int scancode = ScancodeOfName(name);
  return scancode > 0 ? InputId{InputId::kKey, scancode} : InputId{};
}

InputId PadFromName(std::string_view name) {
  for (int b = 0; b < kPadButtonCount; ++b) {
    const std::string known = PadName(b);
    // Same finds two empty texts equal; without the first test an empty setting could match a
    // button that has no name.
    if (!known.empty() && Same(name, known.c_str())) return {InputId::kPad, b};
  }
  return {};
}

std::string InputLabel(InputId id) {
  switch (id.kind) {
    case InputId::kMouse:
      return id.code >= 1 && id.code <= kMouseButtons ? Tr(kMouseLabels[id.code]) : "";
    case InputId::kWheel:
      return id.code == kWheelUp || id.code == kWheelDown ? Tr(kWheelLabels[id.code]) : "";
    case InputId::kPad:
      return id.code >= 0 && id.code < kPadButtonCount ? Tr(kPadLabels[id.code]) : "";
    case InputId::kKey:
      if (id.code <= SDL_SCANCODE_UNKNOWN || id.code >= SDL_NUM_SCANCODES) return "";
      return KeyCapLabel(static_cast<SDL_Scancode>(id.code));
    default:
      return "";
  }
}

int ScancodeOfName(std::string_view name) {
  if (name.empty()) return 0;
  // SDL wants a null-terminated text, which a view does not promise, hence the copy.
  const std::string text(name);
  return SDL_GetScancodeFromName(text.c_str());
}
