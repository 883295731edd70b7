#include "shell/app/frame.h"

#include <ctime>

#include "core/sound.h"
#include "core/world.h"
#include "light/particle.h"
#include "platform/random.h"
#include "platform/utf8_path.h"
#include "shell/input/input_route.h"
#include "shell/profile/best_times.h"
#include "shell/profile/settings.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/screens/screen.h"
#include "shell/ui/frame_stats.h"
#include "shell/ui/hints.h"
#include "shell/ui/menu.h"
#include "shell/ui/mute_notice.h"
#include "shell/ui/scene.h"
#include "shell/ui/settings_notice.h"

namespace {

// A press within a third of a second after the screen changed was aimed at
// the previous screen: a double click on "erneut spielen" must not also hit
// "Spiel beenden", which sits at the same place in the menu.
constexpr int kPressDelayMs = 333;

// A still screen is drawn again after this many frames left undrawn.
constexpr int kStillRefreshFrames = 30;

// Called after each change of game_state within the frame: the win, loss and
// Escape logic and the screens' buttons.
void NoteScreenChange() { screens().NoteState(game_state, game_time); }

void IgnorePressesOnAFreshScreen(UiInput& ui) {
  NoteScreenChange();
  if (screens().ShownFor(game_time) < kPressDelayMs) ui.clicks = 0;
}

// The scene behind the screen on top, unless that screen draws its own.
void DrawScene() {
  if (Screen* top = screens().Top(); top && top->DrawBackdrop()) return;
  DrawFight();
}

// The pad's highlight: the first pad input after the mouse only shows it,
// later ones move it through the screen's buttons or press it.
void UpdateMenuFocus(const UiInput& in) {
  menu_focus_hit = 0;
  if (in.mouse_used) menu_focus_shown = 0;
  if (!in.pad_used) return;
  const bool was_shown = menu_focus_shown != 0;
  menu_focus_shown = 1;
  if (!was_shown) return;
  if (Screen* top = screens().Top()) top->MoveFocus(in.menu_steps);
  menu_focus_hit = in.menu_presses;
}

// A frame of play as the player sees it: the fight's cues and, before the
// ticks' sounds, the screens' switches at the frame's time.
class PlayedFrame : public FightPresentation {
public:
  explicit PlayedFrame(const UiInput& ui) : ui_(ui) {}
  void BeforeTicks() override {
    if (ui_.mute_hits) ToggleMuteChoice();
    UpdateFrameStats(ui_);
  }
  void AfterTicks() override {
    FightPresentation::AfterTicks();
    UpdateHints(ui_.clock);
  }

private:
  const UiInput& ui_;
};

std::optional<StillScreen> StillScreenNow(const UiInput& ui) {
  Screen* top = screens().Top();
  // A press of any key or button (Delete on a slot, a right click) and a
  // step sideways are the screen's to answer, however still it stands.
  if (game_state == kStatePlaying || !particle_list.Empty() || ui.clicks || ui.escape_hits ||
      ui.last_press || ui.menu_sides || menu_focus_hit || HintShowing() || MuteNoticeShowing() ||
      SettingsNoticeShowing() || settings().overlay || (top && !top->Still()))
    return std::nullopt;
  // The menu shows the player's choices.
  return StillScreen{game_state,
                     mouse_x,
                     mouse_y,
                     selected_spell,
                     settings().difficulty,
                     settings().steering,
                     menu_focus,
                     menu_focus_shown,
                     end_message,
                     top ? top->StillKey() : std::string()};
}

// The screens' frame: the screen on top drawn and answered, then what they
// asked for carried out and their opening and closing applied.
FrameResult ShowScreens(const UiInput& ui) {
  Screens& s = screens();
  if (Screen* top = s.Top()) top->Show(ui, s);
  const ScreenRequest asked = s.TakeRequest();
  if (asked.start_game) StartNewGame();
  if (asked.quit) return FrameResult::kQuit;
  s.Apply();
  NoteScreenChange();
  return FrameResult::kContinue;
}

// A frame of a screen that runs a game of its own: it is all the screen's.
FrameResult RunOwnedFrame(const UiInput& ui) {
  ui_pointer = {ui.mouse_x, ui.mouse_y, ui.clicks};
  const FrameResult result = ShowScreens(ui);
  if (result == FrameResult::kQuit) return result;
  DrawCursor();
  return result;
}

FrameResult RunFrameOver(const FrameInput& in, int ticks, std::optional<StillScreen>* shown,
                         int* skipped, bool* drawn) {
  // The screen on top takes its keys first; the rest is the player's command.
  Screen* first = screens().Top();
  RoutedInput routed = RouteInput(in, first ? first->Claim() : InputClaim::kNothing);
  UiInput& ui = routed.ui;
  if (first && first->OwnsTheFrame()) {
    *drawn = true;
    return RunOwnedFrame(ui);
  }
  const bool was_playing = game_state == kStatePlaying;
  PlayedFrame presentation(ui);
  RunRules(routed.command, ticks, &presentation);
  const GameOutcome ended = game_state == kStatePlaying ? GameOutcome::kNone : LastOutcome();
  RecordFrame(routed.command, ticks, ui.clock, ended, game_stats);
  if (was_playing && (ended == GameOutcome::kWon || ended == GameOutcome::kLost)) {
    NoteGameEnd(ended == GameOutcome::kWon, game_time - GameStartedAt(),
                Utf8Of(LastRecording().filename()));
  }
  IgnorePressesOnAFreshScreen(ui);
  UpdateMenuFocus(ui);
  ui_pointer = {ui.mouse_x, ui.mouse_y, ui.clicks};

  if (shown) {
    std::optional<StillScreen> still = StillScreenNow(ui);
    const bool repeat = still && *shown == still && *skipped < kStillRefreshFrames;
    *shown = std::move(still);
    if (repeat) {
      ++*skipped;
      *drawn = false;
      return FrameResult::kContinue;
    }
    *skipped = 0;
  }
  *drawn = true;
  DrawScene();
  DrawHint();
  const FrameResult result = ShowScreens(ui);
  if (result == FrameResult::kQuit) return result;
  DrawMuteNotice();
  DrawSettingsNotice();
  DrawFrameStats();
  DrawCursor();
  return result;
}

}  // namespace

FrameResult RunFrame(const FrameInput& in, int ticks) {
  bool drawn = false;
  return RunFrameOver(in, ticks, nullptr, nullptr, &drawn);
}

FrameResult FrameDriver::Frame(const FrameInput& in) {
  return RunFrameOver(in, ticks_, &shown_, &skipped_, &drawn_);
}

void StartNewGame() {
  ReplayHeader start;
  start.game_version = GameVersion();
  start.gfx_hash = RuleFilesHash();
  start.seed = NextSeed();
  // The player's choices become the game's: the rules read them from the
  // start on, and the replay carries them.
  start.difficulty_index = settings().difficulty;
  start.control_mode = settings().steering;
  start.selected_spell = selected_spell;
  start.assists = ChosenAssists(settings());
  start.start_time = game_time;
  start.date = static_cast<std::int64_t>(std::time(nullptr));
  last_result = {};
  StartGameFrom(start);
  // The press that started it may not count in play; the screen counts as
  // shown from the frame the game began in.
  screens().ShownFrom(kStatePlaying, start.start_time);
  BeginRecording(start);
}
