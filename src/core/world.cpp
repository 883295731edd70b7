/*
 * Defines the state shared across the game and the functions that put it back, one per group. The
 * resets repeat the initial values by hand, so a changed default has to be changed in both places.
 * Objects in the lists are owned there as well as by pointers such as player, so clearing one side
 * does not free them.
 */
#include "core/world.h"

#include "core/assists.h"

int game_time = 0;
int mouse_x = 0, mouse_y = 0;
int mouse_hit = 0;
int key_w = 0, key_a = 0, key_s = 0, key_d = 0;
int escape_hit = 0;
std::array<int, kSpellCount> spell_key_hits{};

int selected_spell = 0;
int difficulty_index = 0;
int control_mode = 0;

int game_state = kStateMenu;
int pause_state = kRunning;
int difficulty_value = 0;
std::string end_message;
std::shared_ptr<TFigure> player;
std::shared_ptr<TFigureAI> boss;
std::array<std::shared_ptr<TFigSpawnpoint>, 3> spawnpoints;
std::shared_ptr<TLightSource> cursor_light;
GameStats game_stats;

ObjectList<TLightSource> light_list;
ObjectList<TLightObstacle> obstacle_list;
ObjectList<TFigure> figure_list;
ObjectList<TParticle> particle_list;
ObjectList<TFigSpawnpoint> spawnpoint_list;
ObjectList<TProjectile> projectile_list;
ObjectList<TDrop> drop_list;

std::shared_ptr<Image> light_map;
// Until a light map is set no pass samples one; 1 keeps the texture
// coordinates finite meanwhile.
float light_map_tex_w = 1;
float light_map_tex_h = 1;

// Must not run inside a ForEach on one of these lists: assigning a fresh list zeroes its walk
// count, which the ending walk still decrements.
void ClearObjectLists(KeepParticles keep) {
  figure_list = {};
  projectile_list = {};
  light_list = {};
  obstacle_list = {};
  spawnpoint_list = {};
  drop_list = {};
  if (keep == KeepParticles::kNo) particle_list = {};
}

void ResetInputSnapshot() {
  game_time = 0;
  mouse_x = mouse_y = 0;
  mouse_hit = 0;
  key_w = key_a = key_s = key_d = 0;
  escape_hit = 0;
  spell_key_hits.fill(0);
}

void ResetChoices() {
  assists = {};
  selected_spell = 0;
  difficulty_index = 0;
  control_mode = 0;
}

void ResetSession() {
  game_state = kStateMenu;
  pause_state = kRunning;
  difficulty_value = 0;
  end_message.clear();
  // Drops only these references; a figure still in figure_list lives on until ClearObjectLists.
  player.reset();
  boss.reset();
  spawnpoints = {};
  game_stats = {};
}

void ResetPresentation() {
  cursor_light.reset();
  light_map.reset();
  light_map_tex_w = 1;
  light_map_tex_h = 1;
}
