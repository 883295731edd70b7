// The window's input, fed with events pushed into SDL's queue as the system
// would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

// Only queues the event: the Input sees nothing until Pump() runs, so a test can line up several
// events and have them handled in one go. The scancode is looked up from the keycode, so both
// fields name the same key under the current layout.
void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

void PushButton(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// `y` goes into the event as given; `flipped` sets only the direction field, so undoing the sign
// is left to the window's input.
void PushWheel(int y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

class WindowInput : public ::testing::Test {
protected:
  // Handles whatever is still queued before a test pushes its own events. The window and its Input
  // last for the whole run, so held keys and unread counts carry over from one test to the next.
  void SetUp() override { Pump(); }
  void Pump() { TestWindow().PumpEvents(); }
  Input& input() { return TestWindow().input(); }
};

struct KeyMapping {
  SDL_Keycode sdl;
  int game;
};

// Letters are expected under their upper-case ASCII codes, while SDL's keycodes are lower case:
// SDLK_a is 97, the game's code 65. Digits are the same in both.
TEST_F(WindowInput, GameKeyCodesMapOntoSdlKeys) {
  const KeyMapping keys[] = {{SDLK_ESCAPE, 27}, {SDLK_1, 49}, {SDLK_2, 50}, {SDLK_3, 51},
                             {SDLK_4, 52},      {SDLK_5, 53}, {SDLK_a, 65}, {SDLK_d, 68},
                             {SDLK_e, 69},      {SDLK_f, 70}, {SDLK_r, 82}, {SDLK_s, 83},
                             {SDLK_w, 87}};
  for (const auto& k : keys) {
    PushKey(k.sdl, true);
    Pump();
    EXPECT_TRUE(input().KeyDown(k.game)) << k.game;
    // Reading the count also resets it, which the zero expected for key 49 after the loop relies
    // on.
    EXPECT_EQ(input().KeyHits(k.game), 1) << k.game;
    PushKey(k.sdl, false);
    Pump();
    EXPECT_FALSE(input().KeyDown(k.game)) << k.game;
  }
  // Keys of other places do not stand in for the game's.
  PushKey(SDLK_KP_1, true);
  PushKey(SDLK_q, true);
  Pump();
  EXPECT_FALSE(input().KeyDown(49));
  EXPECT_EQ(input().KeyHits(49), 0);
  PushKey(SDLK_KP_1, false);
  PushKey(SDLK_q, false);
  Pump();
}

TEST_F(WindowInput, KeyHitsCountPressesSinceThePreviousQuery) {
  input().KeyHits(kKeyE);
  PushKey(SDLK_e, true);
  PushKey(SDLK_e, true, /*repeat=*/true);  // auto-repeat is no new press
  PushKey(SDLK_e, false);
  PushKey(SDLK_e, true);
  PushKey(SDLK_e, false);
  Pump();
  // Three key-downs less the auto-repeat make two. Both keys were already up again when the queue
  // was pumped, so hits outlast the release.
  EXPECT_EQ(input().KeyHits(kKeyE), 2);
  EXPECT_EQ(input().KeyHits(kKeyE), 0);
  EXPECT_FALSE(input().KeyDown(kKeyE));
}

TEST_F(WindowInput, KeysHeldWhenFocusIsLostCountAsReleased) {
  PushKey(SDLK_w, true);
  PushKey(SDLK_d, true);
  Pump();
  ASSERT_TRUE(input().KeyDown(kKeyW));
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_FALSE(input().KeyDown(kKeyW));
  EXPECT_FALSE(input().KeyDown(kKeyD));
  // Uses up the two presses made here; the key mapping test expects exactly one hit per key
  // without clearing the counts first.
  input().KeyHits(kKeyW);
  input().KeyHits(kKeyD);
}

TEST_F(WindowInput, MouseHitsCountLeftPressesAndFollowThePointer) {
  input().MouseHits();
  PushButton(SDL_BUTTON_LEFT, true, 10, 20);
  PushButton(SDL_BUTTON_LEFT, false, 10, 20);
  PushButton(SDL_BUTTON_RIGHT, true, 10, 20);
  PushButton(SDL_BUTTON_LEFT, true, 30, 40);
  Pump();
  EXPECT_EQ(input().MouseHits(), 2);
  EXPECT_EQ(input().MouseHits(), 0);
  // The position comes from the last button event, with no motion event sent.
  EXPECT_EQ(input().MouseX(), 30);
  EXPECT_EQ(input().MouseY(), 40);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 512;
  motion.motion.y = 700;
  SDL_PushEvent(&motion);
  Pump();
  EXPECT_EQ(input().MouseX(), 512);
  EXPECT_EQ(input().MouseY(), 700);
}

TEST_F(WindowInput, WheelChangeSumsNotchesAwayFromTheUser) {
  input().WheelChange();
  PushWheel(1, false);
  PushWheel(2, false);
  PushWheel(-1, true);  // a "natural scrolling" system reports away-from-user as negative
  Pump();
  // 1 + 2, plus the flipped -1 counted as +1.
  EXPECT_EQ(input().WheelChange(), 4);
  EXPECT_EQ(input().WheelChange(), 0);
  PushWheel(-3, false);
  Pump();
  EXPECT_EQ(input().WheelChange(), -3);
}

// The request stays pending for the rest of the run; no other test looks at it.
TEST_F(WindowInput, CloseRequestIsPollable) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Pump();
  EXPECT_TRUE(input().CloseRequested());
}

}  // namespace
