#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/object_list.h"

class TLightSource;
class TLightObstacle;
class TParticle;
class TFigure;
class TFigureHuman;
class TFigureAI;
class TFigSpawnpoint;
class TProjectile;
class TDrop;

// The state the whole game shares. Only the shell writes the input snapshot,
// and only StartGame/ResetGame swap the lists and the current game.

// Input snapshot of the current frame.
inline constexpr int kSpellCount = 8;
extern int game_time;  // milliseconds, sampled at the top of the frame
extern int mouse_x, mouse_y;
extern int mouse_hit;  // left-button presses since the previous frame
extern int key_w, key_a, key_s, key_d;
extern int escape_hit;
extern std::array<int, kSpellCount> spell_key_hits;

// Menu choices; they keep their values for the whole run.
extern int selected_spell;
extern int difficulty_index;
extern int control_mode;  // 0 absolute, 1 relative steering

// The current game.
enum GameState : int { kStateMenu = 0, kStatePlaying = 1, kStateEnd = 2 };
extern int game_state;
// The state whose screen is up and the game_time it came up at (the lowest
// int when nothing has changed since the start), so a press aimed at the
// previous screen does not count on the new one.
extern int screen_state;
extern int screen_shown_at;
extern int difficulty_value;
extern std::string end_message;
extern std::shared_ptr<TFigureHuman> player;
extern std::shared_ptr<TFigureAI> boss;
extern std::array<std::shared_ptr<TFigSpawnpoint>, 3> spawnpoints;
extern std::shared_ptr<TLightSource> cursor_light;

// The live objects of each kind, in creation order.
extern ObjectList<TLightSource> light_list;
extern ObjectList<TLightObstacle> obstacle_list;
extern ObjectList<TFigure> figure_list;
extern ObjectList<TParticle> particle_list;
extern ObjectList<TFigSpawnpoint> spawnpoint_list;
extern ObjectList<TProjectile> projectile_list;
extern ObjectList<TDrop> drop_list;

// Back to the state of a freshly started program, before start-up: empty
// lists, no game, no cursor light, zeroed input and choices. For tests.
void ResetWorld();
