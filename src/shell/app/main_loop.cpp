#include "shell/app/main_loop.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>

#include "core/sound.h"
#include "core/world.h"
#include "platform/audio.h"
#include "platform/details.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/user_files.h"
#include "platform/user_storage.h"
#include "platform/utf8_path.h"
#include "platform/window.h"
#include "shell/app/asset_loader.h"
#include "shell/app/frame.h"
#include "shell/app/frame_log.h"
#include "shell/app/startup.h"
#include "shell/input/bindings.h"
#include "shell/input/frame_sampler.h"
#include "shell/profile/best_times.h"
#include "shell/profile/settings.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"
#include "shell/screens/guide_screen.h"
#include "shell/screens/screen.h"
#include "shell/screens/watch_screen.h"
#include "shell/ui/settings_notice.h"

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// Takes a step of the set-up back when the main loop ends, however it ends:
// the steps are undone in the opposite order.
class Undo {
public:
  explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
  ~Undo() { undo_(); }
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;

private:
  std::function<void()> undo_;
};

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

// New files that writers killed half-way left beside the settings and the
// best times.
void ClearOwnLeftovers() {
  for (const auto folder : {ConfigDir, DataDir}) {
    try {
      const std::filesystem::path dir = folder();
      if (const int n = ClearLeftovers(dir))
        std::fprintf(stderr, "vendral: removed %d unfinished file%s in %s\n", n, n == 1 ? "" : "s",
                     Utf8Of(dir).c_str());
    } catch (const UserFileError&) {
      // No such folder: nothing left over.
    }
  }
}

// Reads the settings file at start-up; whatever goes wrong, the game starts.
std::optional<SettingsKeeper> KeepSettings() {
  std::filesystem::path path;
  try {
    path = SettingsPath();
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: settings are not kept: %s\n", e.what());
    PostSettingsNotice(
        Tr("Einstellungen können nicht gespeichert werden: weder XDG_CONFIG_HOME noch HOME ist "
           "gesetzt."));
    return std::nullopt;
  }
  LoadedSettings loaded = LoadSettings(path);
  UseSettings(loaded.settings);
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

int RunProgram(int argc, char** argv) {
  StartMessages();
  const ParsedCommandLine parsed = ParseCommandLine(ProgramArguments(argc, argv));
  if (const std::optional<int> exit_code = AnswerCommandLine(parsed, std::cout, std::cerr))
    return FinishMessages(*exit_code);
  return FinishMessages(RunGame(argc > 0 ? argv[0] : "", parsed.options));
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
  ClearOwnLeftovers();
  std::optional<SettingsKeeper> keeper = KeepSettings();

  // Sound first: readying it takes a moment, and the window should show its
  // first frame as soon as it appears.
  std::unique_ptr<Audio> sound_device = OpenSoundDevice();
  const Undo sound_uninstalled([] { InstallAudio(nullptr); });
  std::unique_ptr<Window> window;
  try {
    window = Window::Open("Vendral", kWindowWidth, kWindowHeight, settings().window_w,
                          settings().window_h);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral: cannot open the window: %s\n", e.what());
    return 1;
  }
  const Undo game_discarded([] { ResetGame(); });
  // While SDL still runs: the window takes it down.
  const Undo sound_closed([&] {
    InstallAudio(nullptr);
    sound_device.reset();
  });
  try {
    CheckTextureSides(gfx_dir, window->MaxTextureSide());
  } catch (const AssetError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    return 1;
  }
  window->SetIcon(gfx_dir + "/Icon.png");
  SetGraphics(&window->graphics());
  const Undo graphics_uninstalled([] { SetGraphics(nullptr); });

  try {
    EnableRecording(DataDir() / "replays");
    EnableBestTimes(DataDir());
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: games are not recorded: %s\n", e.what());
  }
  // The settings are written out first, so nothing after them can cost the
  // player a change; a game still running stays a replay without an end.
  const Undo files_closed([&] {
    if (keeper) keeper->Flush();
    StopRecording();
    screens().Clear();
  });

  if (!options.replay.empty()) {
    try {
      Replay replay = Replay::Load(options.replay);
      CheckReplayFits(replay.header(), options.replay, GameVersion(), RuleFilesHash());
      screens().Push(MakeWatchScreen(std::move(replay), true));
      screens().Apply();
    } catch (const ReplayError& e) {
      std::fprintf(stderr, "vendral: %s\n", e.what());
      return 2;
    }
  }

  // The very first start opens the guide over the menu, once. (The
  // end-to-end tests, each a first start, ask for the menu straight away.)
  if (!settings().guide_seen && !std::getenv("VENDRAL_NO_FIRST_GUIDE") && options.replay.empty()) {
    settings().guide_seen = true;
    screens().Push(MakeGuideScreen());
    screens().Apply();
  }

  WindowSettings window_settings(*window);
  FrameDriver driver;
  FrameSampler sampler;
  FrameLog frame_log(FrameLog::PathFromEnvironment());
  for (;;) {
    window->PumpEvents();
    if (window->input().CloseRequested()) break;
    if (window->TakeRedrawRequest()) driver.Redraw();
    // A replay being watched (a screen that runs a game of its own) has the
    // keys and the pad for its controls.
    const bool watching = screens().Top() && screens().Top()->OwnsTheFrame();
    FrameInput in = sampler.Sample(window->input(), Millisecs(), settings().bindings, watching);
    if (int ticks = 1; stand_in && stand_in(in, ticks)) driver.TimerWaited(ticks);
    window_settings.Frame(in);
    const FrameResult result = driver.Frame(in);
    if (keeper) {
      // Saved a moment after each change, so a game killed later keeps it.
      keeper->Note(settings(), in.clock);
      PostSettingsNotice(keeper->TakeNotice());
    }
    if (result == FrameResult::kQuit) break;
    // What the browser's storage has to say (nothing on the desktop).
    PostSettingsNotice(TakeUserStorageNotice());
    // The frame drawn to its end (in the browser: handed over, since the
    // browser shows it when the wait yields) before the wait, so the flip
    // after it does not wait on the renderer and frames come at even
    // intervals (bench/window_bench.sh).
    if (driver.Drawn()) window->FinishFrame();
    driver.TimerWaited(frame_timer.Wait());
    if (driver.Drawn()) window->Flip();
    frame_log.Frame(driver.Drawn());
  }
  return 0;
}
