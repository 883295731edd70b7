/*
 * Translates between the game's key codes and SDL scancodes through one small table, searched in
 * either direction. The base Input answers its scancode queries through that table and then
 * KeyDown or KeyHits, so a back end that knows only key codes can still serve keys bound by
 * scancode.
 */
#include "platform/input.h"

#include <SDL.h>

#include "platform/input_names.h"

namespace {

// The game's key codes and the keys they stand for on a US layout.
struct CodeKey {
  int code;
  SDL_Scancode scancode;
};
constexpr CodeKey kCodeKeys[] = {
    {kKeyEscape, SDL_SCANCODE_ESCAPE}, {kKey1, SDL_SCANCODE_1}, {kKey2, SDL_SCANCODE_2},
    {kKey3, SDL_SCANCODE_3},           {kKey4, SDL_SCANCODE_4}, {kKey5, SDL_SCANCODE_5},
    {kKeyA, SDL_SCANCODE_A},           {kKeyD, SDL_SCANCODE_D}, {kKeyE, SDL_SCANCODE_E},
    {kKeyF, SDL_SCANCODE_F},           {kKeyM, SDL_SCANCODE_M}, {kKeyP, SDL_SCANCODE_P},
    {kKeyR, SDL_SCANCODE_R},           {kKeyS, SDL_SCANCODE_S}, {kKeyW, SDL_SCANCODE_W},
    {kKeyF3, SDL_SCANCODE_F3}};

}  // namespace

int ScancodeOfKeyCode(int code) {
  for (const CodeKey& k : kCodeKeys) {
    if (k.code == code) return k.scancode;
  }
  return -1;
}

int KeyCodeOfScancode(int scancode) {
  for (const CodeKey& k : kCodeKeys) {
    if (k.scancode == scancode) return k.code;
  }
  return -1;
}

// A back end whose KeyDown calls ScancodeDown must override this too, or the two would call each
// other without end.
bool Input::ScancodeDown(int scancode) {
  const int code = KeyCodeOfScancode(scancode);
  return code >= 0 && KeyDown(code);
}

int Input::ScancodeHits(int scancode) {
  const int code = KeyCodeOfScancode(scancode);
  return code >= 0 ? KeyHits(code) : 0;
}
