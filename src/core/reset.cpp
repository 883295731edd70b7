#include "core/reset.h"

#include <limits>

#include "core/assets.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"

void ResetWorld() {
  game_time = 0;
  mouse_x = mouse_y = 0;
  mouse_hit = 0;
  key_w = key_a = key_s = key_d = 0;
  escape_hit = 0;
  spell_key_hits.fill(0);
  selected_spell = 0;
  difficulty_index = 0;
  control_mode = 0;
  menu_focus = 2;
  menu_focus_shown = 0;
  menu_focus_hit = 0;
  game_state = kStateMenu;
  pause_state = kRunning;
  frame_stats_shown = 0;
  frame_stats_clock = -1;
  frame_stats_ms = 0;
  screen_state = kStateMenu;
  screen_shown_at = std::numeric_limits<int>::min();
  difficulty_value = 0;
  end_message.clear();
  player.reset();
  boss.reset();
  spawnpoints = {};
  cursor_light.reset();
  game_stats = {};
  ClearObjectLists();

  light_map.reset();
  light_map_tex_w = 1;
  light_map_tex_h = 1;

  // After the lists: projectiles act through the spells' actions.
  spells = {};
  spell_attack.reset();
  spell_heavy.reset();
  spell_bomb.reset();
  spell_freeze.reset();
  spell_weaken.reset();
  spell_heal.reset();
  spell_manareg.reset();
  spell_debuff.reset();

  UnloadAssets();
  SetGraphics(nullptr);
  ResetSound();
}
