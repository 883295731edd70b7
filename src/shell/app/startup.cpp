/*
 * Builds the game's global state before there is a window. StartUpFromData picks the data folder,
 * passes it to StartUp and turns an exception from either step into an empty result. StartUp fills
 * the shared tables, images and cursor light, then registers a base screen for each of the menu,
 * play and end states.
 */
#include "shell/app/startup.h"

#include <cstdio>
#include <exception>

#include "combat/spells.h"
#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_source.h"
#include "platform/process.h"
#include "platform/utf8_path.h"
#include "shell/app/asset_loader.h"
#include "shell/app/data_dir.h"
#include "shell/game/rule_hash.h"
#include "shell/game/session.h"
#include "shell/profile/settings.h"
#include "shell/screens/end_screen.h"
#include "shell/screens/main_menu_screen.h"
#include "shell/screens/play_screen.h"
#include "shell/screens/screen.h"
#include "shell/ui/frame_stats.h"
#include "shell/ui/hints.h"
#include "shell/ui/menu.h"

void ResetShell() {
  ResetWidgets();
  ResetFrameStats();
  ResetHints();
  settings() = Settings{};
  screens().Clear();
}

void StartUp(const std::string& gfx_dir) {
  BuildSpells();
  LoadAssets(gfx_dir);
  spell_key_hits.fill(0);
  cursor_light = TLightSource::New();
  cursor_light->Init(30.0f, color_cursor);
  spawnpoints = {};
  // Needs the image that LoadAssets has put in img_hmmap, so it cannot move ahead of that call.
  SetLightMap(img_hmmap);
  SetRuleFilesHash(HashRuleFiles(gfx_dir));
  Screens& s = screens();
  s.Clear();
  s.SetBase(kStateMenu, MakeMainMenuScreen());
  s.SetBase(kStatePlaying, MakePlayScreen());
  s.SetBase(kStateEnd, MakeEndScreen());
}

std::optional<std::string> StartUpFromData(const std::string& program_path,
                                           const CommandLine& options) {
  try {
    // An unset variable goes in as an empty string.
    const FoundData data = FindGameData(
        DataPlaces(options.data_dir, EnvironmentVariable("VENDRAL_DATA_DIR").value_or(""),
                   ProgramDir(program_path)));
    if (!data.warning.empty()) std::fprintf(stderr, "vendral: %s\n", data.warning.c_str());
    StartUp(Utf8Of(data.dir));
    return Utf8Of(data.dir);
  } catch (const std::exception& e) {
    // A failed search and a failed load both end here; globals that StartUp had already set stay
    // set.
    std::fprintf(stderr, "vendral: %s\n", e.what());
    return std::nullopt;
  }
}
