#include "shell/game.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spells.h"
#include "core/assets.h"
#include "core/build_info.h"
#include "core/layout.h"
#include "core/sound.h"
#include "core/tables.h"
#include "figures/figure_human.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "minds/spawnpoint.h"
#include "platform/audio.h"
#include "platform/details.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/user_files.h"
#include "platform/user_storage.h"
#include "platform/window.h"
#include "shell/asset_loader.h"
#include "shell/best_times.h"
#include "shell/data_dir.h"
#include "shell/fight_cues.h"
#include "shell/bindings.h"
#include "shell/bound_input.h"
#include "shell/font.h"
#include "shell/frame_log.h"
#include "shell/frame_sampler.h"
#include "shell/frame_stats.h"
#include "shell/end_screen.h"
#include "shell/hud.h"
#include "shell/main_menu_screen.h"
#include "shell/menu.h"
#include "shell/mute_notice.h"
#include "shell/pause.h"
#include "shell/play_screen.h"
#include "shell/replay_file.h"
#include "shell/replay_recorder.h"
#include "shell/replay_verify.h"
#include "shell/replay_watch.h"
#include "shell/screen.h"
#include "shell/settings.h"
#include "shell/settings_notice.h"

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr char kWonText[] = "Du hast den Boss besiegt und das Spiel gewonnen!";
constexpr char kLostText[] = "Du hast leider verloren.";
constexpr float kAmbientAlpha = 0.7f;

GameOutcome last_outcome = GameOutcome::kNone;
int game_started_at = 0;  // game_time of the frame the game began in
std::uint64_t rule_files_hash = 0;

void StoreSnapshot(const FrameInput& in) {
  game_time = in.time;
  mouse_x = in.mouse_x;
  mouse_y = in.mouse_y;
  mouse_hit = in.mouse_hits;
  key_a = in.key_a;
  key_s = in.key_s;
  key_d = in.key_d;
  key_w = in.key_w;
  escape_hit = in.escape_hits;
  spell_key_hits = in.spell_key_hits;
}

// Rolling the wheel away from the player (a positive change) moves the
// selection one slot to the left; it wraps at both ends.
void SelectSpellByWheel(int wheel) {
  long long s = (static_cast<long long>(selected_spell) - wheel) % kSpellCount;
  if (s < 0) s += kSpellCount;
  selected_spell = static_cast<int>(s);
}

void UpdateTick() {
  TProjectile::UpdateAll();
  TFigure::UpdateAll();
  TDrop::UpdateAll();
}

void DrawFight();

// Win, loss and Escape during play. The boss is tested first, so a double
// knock-out is a win; Escape in the same frame still goes to the menu. The
// fight's last picture is kept for the end screen before the game goes.
void UpdateGameState() {
  if (game_state != kStatePlaying) return;
  if (boss->health <= 0) {
    PlaySound(Sfx::kWin);
    KeepFightPicture(DrawFight);
    ResetGame();
    last_outcome = GameOutcome::kWon;
    end_message = kWonText;
    game_state = kStateEnd;
  } else if (player->health <= 0) {
    PlaySound(Sfx::kDeathPlayer);
    PlaySound(Sfx::kLoss);
    KeepFightPicture(DrawFight);
    ResetGame();
    last_outcome = GameOutcome::kLost;
    end_message = kLostText;
    game_state = kStateEnd;
  }
  // A screen opened over play (the options) takes Escape itself.
  if (escape_hit && !screens().Covered()) {
    // Cleared so the same press does not also quit from the menu.
    escape_hit = 0;
    ResetGame();
    last_outcome = GameOutcome::kLeft;
    game_state = kStateMenu;
  }
}

// A press within a third of a second after the screen changed was aimed at
// the previous screen: a double click on "erneut spielen" must not also hit
// "Spiel beenden", which sits at the same place in the menu.
constexpr int kPressDelayMs = 333;

// Called after each change of game_state within the frame: the win, loss and
// Escape logic and the screens' buttons.
void NoteScreenChange() {
  if (game_state == screen_state) return;
  screen_state = game_state;
  screen_shown_at = game_time;
}

void IgnorePressesOnAFreshScreen() {
  NoteScreenChange();
  if (static_cast<long long>(game_time) - screen_shown_at < kPressDelayMs) mouse_hit = 0;
}

// The map and the ambient pass over it never change: they are drawn once,
// kept by the drawing layer and shown again in every later frame, as long as
// the same images are in use.
void DrawStaticLayer() {
  Graphics& g = gfx();
  const std::uint64_t key = img_map->Id() << 32 | (light_map ? light_map->Id() : 0);
  if (g.DrawKept(key)) {
    // The drawing state the ambient pass leaves behind.
    g.SetBlend(kBlendLight);
    g.SetAlpha(kAmbientAlpha);
    g.SetColor(static_cast<float>(color_grey[0]), static_cast<float>(color_grey[1]),
               static_cast<float>(color_grey[2]));
    return;
  }
  // The map covers the whole window; the frame buffer is never cleared.
  g.SetBlend(kBlendSolid);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_map, 0, 0, 0);
  DrawAmbientLight(90.0f, 0.7f, kAmbientAlpha);
  g.KeepWindow(key);
}

// Everything of the game: map, lights, drops, figures, particles,
// projectiles and the HUD.
void DrawFight() {
  DrawStaticLayer();
  TLightSource::DrawAll();
  TDrop::DrawAll();
  TFigure::DrawAll();
  TParticle::DrawAll();
  TProjectile::DrawAll();
  DrawScreenEdgeCues();
  DrawHUD();
}

// The scene behind the screen on top, unless that screen draws its own.
void DrawScene() {
  if (Screen* top = screens().Top(); top && top->DrawBackdrop()) return;
  DrawFight();
}

// The pad's highlight: the first pad input after the mouse only shows it,
// later ones move it through the screen's buttons or press it.
void UpdateMenuFocus(const FrameInput& in) {
  menu_focus_hit = 0;
  if (in.mouse_used) menu_focus_shown = 0;
  if (!in.pad_used) return;
  const bool was_shown = menu_focus_shown != 0;
  menu_focus_shown = 1;
  if (!was_shown) return;
  if (Screen* top = screens().Top()) top->MoveFocus(in.menu_steps);
  menu_focus_hit = in.menu_presses;
}

// Without a sound device the game plays silently and says so once.
std::unique_ptr<Audio> OpenSoundDevice() {
  try {
    std::unique_ptr<Audio> device = Audio::OpenMixer();
    InstallAudio(device.get());
    return device;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral: playing without sound: %s\n", e.what());
    InstallAudio(nullptr);
    return nullptr;
  }
}

}  // namespace

FrameInput SampleInput(Input& input, int time) {
  FrameInput in;
  in.time = time;
  in.mouse_x = input.MouseX();
  in.mouse_y = input.MouseY();
  BoundInput bound(input, bindings());
  // On the screens (and the pause sign) the left button points and clicks;
  // in play it is whatever casts.
  const bool pointing = game_state != kStatePlaying || pause_state != kRunning;
  in.mouse_hits = pointing ? bound.Hits(InputId{InputId::kMouse, 1}) : bound.Hits(kCast);
  in.key_a = bound.Down(kWalkLeft);
  in.key_s = bound.Down(kWalkDown);
  in.key_d = bound.Down(kWalkRight);
  in.key_w = bound.Down(kWalkUp);
  in.escape_hits = bound.Hits(MenuKeys().escape);
  for (int i = 0; i < kSpellCount; ++i) in.spell_key_hits[i] = bound.Hits(kSpellFirst + i);
  in.wheel = bound.Hits(kPreviousSpell) - bound.Hits(kNextSpell);
  in.mute_hits = bound.Hits(kMuteAction);
  in.stats_hits = bound.Hits(kOverlayAction);
  in.pause_hits = bound.Hits(kPauseAction);
  in.fullscreen_hits = bound.Hits(kFullscreenAction);
  if (pointing) {
    // The arrow keys and Enter move through a screen's buttons as the pad does.
    const MenuKeyset& k = MenuKeys();
    in.menu_steps = bound.Hits(k.down) - bound.Hits(k.up);
    in.menu_sides = bound.Hits(k.right) - bound.Hits(k.left);
    in.menu_presses = bound.Hits(k.enter) + bound.Hits(k.keypad_enter);
    in.pad_used = in.menu_steps != 0 || in.menu_sides != 0 || in.menu_presses != 0;
  }
  in.last_press = input.TakeLastPress().Packed();
  in.clock = time;
  return in;
}

namespace {

std::optional<StillScreen> StillScreenNow() {
  Screen* top = screens().Top();
  if (game_state == kStatePlaying || !particle_list.Empty() || mouse_hit || escape_hit ||
      menu_focus_hit || MuteNoticeShowing() || SettingsNoticeShowing() || frame_stats_shown ||
      (top && !top->Still()))
    return std::nullopt;
  return StillScreen{game_state,       mouse_x,      mouse_y,    selected_spell,
                     difficulty_index, control_mode, menu_focus, menu_focus_shown,
                     end_message,      top ? top->StillKey() : std::string()};
}

// A frame's logic, then its drawing unless `shown` holds the still screen
// the frame would draw. `shown` (when given) is kept up to date; `drawn`
// tells whether the frame drew.
// A still screen is drawn again after this many frames left undrawn.
constexpr int kStillRefreshFrames = 30;

// The frame's logic. Without `presentation` only what the rules read runs:
// no lights, particles, sound, overlay or pad highlight.
void RunLogic(const FrameInput& in, int ticks, bool presentation) {
  StoreSnapshot(in);
  if (presentation) {
    cursor_light->x = static_cast<float>(mouse_x);
    cursor_light->y = static_cast<float>(mouse_y);
    if (in.mute_hits) ToggleMute();
    UpdateFrameStats(in);
  }
  // While paused the world stands still; only the lights follow the pointer.
  const bool frozen = UpdatePause(in);
  if (!frozen) {
    SelectSpellByWheel(in.wheel);
    TFigSpawnpoint::SpawnAll(0);
    for (int t = 0; t < ticks; ++t) UpdateTick();
    AnswerRefusedCasts();
    UpdateFightCues();
  }
  if (presentation) {
    if (player) SetListener(player->posx, player->posy);
    TLightSource::UpdateAll();
    if (!frozen) TParticle::UpdateAll();
  } else {
    // Nothing the rules read: they would only pile up.
    particle_list = {};
  }

  UpdateGameState();
  IgnorePressesOnAFreshScreen();
  if (presentation) UpdateMenuFocus(in);
}

FrameResult RunFrameOver(const FrameInput& in, int ticks, std::optional<StillScreen>* shown,
                         int* skipped, bool* drawn) {
  const bool was_playing = game_state == kStatePlaying;
  RunLogic(in, ticks, true);
  RecordFrame(in, ticks);
  if (was_playing && (last_outcome == GameOutcome::kWon || last_outcome == GameOutcome::kLost)) {
    NoteGameEnd(last_outcome == GameOutcome::kWon, game_time - game_started_at,
                LastRecording().filename().string());
  }

  if (shown) {
    std::optional<StillScreen> still = StillScreenNow();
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
  FrameResult result = FrameResult::kContinue;
  if (Screen* top = screens().Top()) {
    result = top->Show(in, screens());
    if (result == FrameResult::kQuit) return result;
  }
  screens().Apply();
  NoteScreenChange();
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

void RunFrameRules(const FrameInput& in, int ticks) { RunLogic(in, ticks, false); }

void RunWatchedFrame(const FrameInput& in, int ticks, bool shown) { RunLogic(in, ticks, shown); }

void DrawWatchedScene() {
  DrawScene();
  if (game_state == kStatePlaying && pause_state != kRunning) DrawPauseSign();
}

GameOutcome LastOutcome() { return last_outcome; }

FrameResult FrameDriver::Frame(const FrameInput& in) {
  return RunFrameOver(in, ticks_, &shown_, &skipped_, &drawn_);
}

void StartUp(const std::string& gfx_dir) {
  BuildSpells();
  LoadAssets(gfx_dir);
  spell_key_hits.fill(0);
  cursor_light = TLightSource::New();
  cursor_light->Init(30.0f, color_cursor);
  spawnpoints = {};
  SetLightMap(img_hmmap);
  rule_files_hash = HashRuleFiles(gfx_dir);
  Screens& s = screens();
  s.Clear();
  s.SetBase(kStateMenu, MakeMainMenuScreen());
  s.SetBase(kStatePlaying, MakePlayScreen());
  s.SetBase(kStateEnd, MakeEndScreen());
}

void StartGame(int value) {
  difficulty_value = value;
  ResetGame();
  player = TFigureHuman::New();
  player->Init(0, player_settings, 190, 500);
  for (int i = 0; i < 3; ++i) {
    const TSpawnCircle& c = kSpawnCircles[i];
    spawnpoints[i] = TFigSpawnpoint::New();
    spawnpoints[i]->Init(1, minion_settings, c.x, c.y, kSpawnRadius, c.maxcount);
  }
  TFigSpawnpoint::SpawnAll(1);
  boss = TFigureAI::New();
  boss->Init(2, boss_settings, 834, 160);
  game_stats = {};
  last_result = {};
  last_outcome = GameOutcome::kNone;
  game_state = kStatePlaying;
}

void StartGameFrom(const ReplayHeader& start) {
  difficulty_index = start.difficulty_index;
  control_mode = start.control_mode;
  selected_spell = start.selected_spell;
  game_time = start.start_time;
  game_started_at = start.start_time;
  SeedRnd(start.seed);
  StartGame(difficulty_values[difficulty_index]);
  // The press that started it may not count in play; the screen counts as
  // shown from the frame the game began in.
  screen_state = kStatePlaying;
  screen_shown_at = start.start_time;
}

void StartNewGame() {
  ReplayHeader start;
  start.game_version = GameVersion();
  start.gfx_hash = rule_files_hash;
  start.seed = NextSeed();
  start.difficulty_index = difficulty_index;
  start.control_mode = control_mode;
  start.selected_spell = selected_spell;
  start.start_time = game_time;
  start.date = static_cast<std::int64_t>(std::time(nullptr));
  StartGameFrom(start);
  BeginRecording(start);
}

const char* GameVersion() { return VendralVersion(); }

std::uint64_t RuleFilesHash() { return rule_files_hash; }

void ResetGame() {
  ClearObjectLists(KeepParticles::kYes);
  player.reset();
  boss.reset();
  spawnpoints = {};
  light_list.Add(cursor_light);
  pause_state = kRunning;
}

namespace {

// The player's settings as the game holds them now: the menu's choices and
// the toggles live in the game's own variables, the rest in settings().
Settings CurrentSettings() {
  Settings s = settings();
  s.difficulty = difficulty_index;
  s.steering = control_mode;
  s.mute = Muted();
  s.overlay = frame_stats_shown != 0;
  s.bindings = bindings();
  return s;
}

void ApplySettings(const Settings& s) {
  settings() = s;
  difficulty_index = s.difficulty;
  control_mode = s.steering;
  SetMute(s.mute);
  SetVolumes(s.effects_volume, s.ambience_volume);
  frame_stats_shown = s.overlay ? 1 : 0;
  bindings() = s.bindings;
}

// Reads the settings file at start-up; whatever goes wrong, the game starts.
std::optional<SettingsKeeper> KeepSettings() {
  std::filesystem::path path;
  try {
    path = SettingsPath();
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: settings are not kept: %s\n", e.what());
    PostSettingsNotice(
        "Einstellungen können nicht gespeichert werden: weder XDG_CONFIG_HOME noch HOME ist "
        "gesetzt.");
    return std::nullopt;
  }
  LoadedSettings loaded = LoadSettings(path);
  ApplySettings(loaded.settings);
  PostSettingsNotice(loaded.notice);
  return SettingsKeeper(path, loaded.settings, loaded.can_save);
}

// The window follows the fullscreen setting (the options, the bound key);
// Alt+Enter, which the window answers itself, changes the setting. A size
// the player gives the window is kept.
class WindowSettings {
public:
  explicit WindowSettings(Window& window) : window_(window) {
    if (settings().fullscreen) window_.SetFullscreen(true);
    shown_ = window_.Fullscreen();
    settings().fullscreen = shown_;
    window_.WindowedSize(opened_w_, opened_h_);
  }

  void Frame(const FrameInput& in) {
    Settings& s = settings();
    if (in.fullscreen_hits % 2) s.fullscreen = !s.fullscreen;
    if (window_.Fullscreen() != shown_) {
      shown_ = window_.Fullscreen();
      s.fullscreen = shown_;
    } else if (s.fullscreen != shown_) {
      window_.SetFullscreen(s.fullscreen);
      shown_ = window_.Fullscreen();
      s.fullscreen = shown_;
    }
    int w = 0, h = 0;
    window_.WindowedSize(w, h);
    const bool resized = w != opened_w_ || h != opened_h_;
    if (w > 0 && h > 0 && (resized || s.window_w > 0)) KeepWindowSize(s, w, h);
  }

private:
  Window& window_;
  bool shown_ = false;
  int opened_w_ = 0, opened_h_ = 0;
};

}  // namespace

std::optional<std::string> StartUpFromData(const std::string& program_path,
                                           const CommandLine& options) {
  try {
    const char* environment = std::getenv("VENDRAL_DATA_DIR");
    const FoundData data = FindGameData(
        DataPlaces(options.data_dir, environment ? environment : "", ProgramDir(program_path)));
    if (!data.warning.empty()) std::fprintf(stderr, "vendral: %s\n", data.warning.c_str());
    StartUp(data.dir.string());
    return data.dir.string();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    return std::nullopt;
  }
}

int RunGame(const std::string& program_path, const CommandLine& options) {
  ShowDetails(options.verbose);
  const std::optional<std::string> gfx_dir = StartUpFromData(program_path, options);
  if (!gfx_dir) return 1;
  if (!options.verify_replay.empty()) return VerifyReplayFile(options.verify_replay);
  return RunWindow(*gfx_dir, options);
}

int RunWindow(const std::string& gfx_dir, const CommandLine& options,
              const InputStandIn& stand_in) {
  FrameTimer frame_timer(60);
  SeedRnd(EntropySeed());
  std::optional<SettingsKeeper> keeper = KeepSettings();

  // Sound first: readying it takes a moment, and the window should show its
  // first frame as soon as it appears.
  std::unique_ptr<Audio> sound_device = OpenSoundDevice();
  std::unique_ptr<Window> window;
  try {
    window = Window::Open("Vendral", kWindowWidth, kWindowHeight, settings().window_w,
                          settings().window_h);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral: cannot open the window: %s\n", e.what());
    InstallAudio(nullptr);
    return 1;
  }
  try {
    CheckTextureSides(gfx_dir, window->MaxTextureSide());
  } catch (const AssetError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    InstallAudio(nullptr);
    return 1;
  }
  window->SetIcon(gfx_dir + "/Icon.png");
  SetGraphics(&window->graphics());

  try {
    EnableRecording(DataDir() / "replays");
    EnableBestTimes(DataDir());
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: games are not recorded: %s\n", e.what());
  }

  if (!options.replay.empty()) {
    try {
      Replay replay = Replay::Load(options.replay);
      CheckReplayFits(replay.header(), options.replay, GameVersion(), RuleFilesHash());
      StartWatching(std::move(replay), true);
    } catch (const ReplayError& e) {
      std::fprintf(stderr, "vendral: %s\n", e.what());
      SetGraphics(nullptr);
      InstallAudio(nullptr);
      return 2;
    }
  }

  WindowSettings window_settings(*window);
  FrameDriver driver;
  FrameSampler sampler;
  FrameLog frame_log(FrameLog::PathFromEnvironment());
  for (;;) {
    window->PumpEvents();
    if (window->input().CloseRequested()) break;
    if (window->TakeRedrawRequest()) driver.Redraw();
    FrameInput in = sampler.Sample(window->input(), Millisecs());
    if (int ticks = 1; stand_in && stand_in(in, ticks)) driver.TimerWaited(ticks);
    window_settings.Frame(in);
    if (ReplayWatch* watch = ActiveWatch()) {
      if (!watch->Frame(in)) {
        if (!StopWatching()) break;
        driver.Redraw();
      }
#ifdef __EMSCRIPTEN__
      window->Flip();
      driver.TimerWaited(frame_timer.Wait());
#else
      driver.TimerWaited(frame_timer.Wait());
      window->Flip();
#endif
      frame_log.Frame(true);
      continue;
    }
    const FrameResult result = driver.Frame(in);
    if (keeper) {
      // Saved a moment after each change, so a game killed later keeps it.
      keeper->Note(CurrentSettings(), in.clock);
      PostSettingsNotice(keeper->TakeNotice());
    }
    if (result == FrameResult::kQuit) break;
#ifdef __EMSCRIPTEN__
    PostSettingsNotice(TakeUserStorageNotice());
    // The browser shows the canvas when the wait yields to it: the frame is
    // finished before.
    if (driver.Drawn()) window->Flip();
    driver.TimerWaited(frame_timer.Wait());
#else
    // Handing the frame to the renderer before the wait was tried: in a real
    // window it made fights no smoother (bench/window_bench.sh).
    driver.TimerWaited(frame_timer.Wait());
    if (driver.Drawn()) window->Flip();
#endif
    frame_log.Frame(driver.Drawn());
  }
  StopRecording();
  StopWatching();
  if (keeper) keeper->Flush();
  SetGraphics(nullptr);
  InstallAudio(nullptr);
  sound_device.reset();  // while SDL still runs: the window takes it down
  ResetGame();
  return 0;
}
