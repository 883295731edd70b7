#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/object_list.h"
#include "platform/image.h"

class TLightSource;
class TLightObstacle;
class TParticle;
class TFigure;
class TFigureHuman;
class TFigureAI;
class TFigSpawnpoint;
class TProjectile;
class TDrop;

// The state the whole game shares, in five groups: the input snapshot, the
// menu choices, the current game, the object lists and the light map. Only
// the shell writes the input snapshot, and only StartGame/ResetGame swap the
// lists and the current game. The read-only tables and the loaded images
// (core/tables.h, core/assets.h) and the installed drawing layer
// (platform/graphics.h) are set up once at start-up; ResetWorld clears them
// with the rest.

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

// The gamepad's highlight among the buttons of the menu and the end screen.
// It shows only while the pad is in use; a press of the pad's confirming
// button counts as a click on the highlighted button.
extern int menu_focus;        // main menu button 0..3 ("Spiel starten" = 2)
extern int menu_focus_shown;  // flag
extern int menu_focus_hit;    // presses of the highlighted button this frame

// The current game.
enum GameState : int { kStateMenu = 0, kStatePlaying = 1, kStateEnd = 2 };
extern int game_state;
// Play stands still while paused: by the player (P), or because the window
// lost the focus (then any key, click or pad button resumes it).
enum PauseState : int { kRunning = 0, kPausedByPlayer = 1, kPausedByFocus = 2 };
extern int pause_state;
// The frame-time overlay (F3): whether it shows, the real clock of the
// previous frame (-1: none yet) and the smoothed time between frames.
extern int frame_stats_shown;
extern int frame_stats_clock;
extern float frame_stats_ms;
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
// What the end screen tells of the current game: minions defeated, the
// player's casts and the player's projectiles that hit. StartGame zeroes it.
struct GameStats {
  int minions_defeated = 0;
  int spells_cast = 0;
  int hits = 0;
};
extern GameStats game_stats;

// The live objects of each kind, in creation order.
extern ObjectList<TLightSource> light_list;
extern ObjectList<TLightObstacle> obstacle_list;
extern ObjectList<TFigure> figure_list;
extern ObjectList<TParticle> particle_list;
extern ObjectList<TFigSpawnpoint> spawnpoint_list;
extern ObjectList<TProjectile> projectile_list;
extern ObjectList<TDrop> drop_list;

// Empties every object list. A game's end keeps the particles: they fade out
// on their own.
enum class KeepParticles : bool { kNo, kYes };
void ClearObjectLists(KeepParticles keep = KeepParticles::kNo);

// The light map: the image whose opaque parts are the raised parts of the
// map, and the divisors that turn window positions into its texture
// coordinates (set together by SetLightMap, light/light_source.h).
extern std::shared_ptr<Image> light_map;
extern float light_map_tex_w;
extern float light_map_tex_h;

// Back to the state of a freshly started program, before start-up: zeroed
// input and choices, no game, no cursor light, empty lists, no light map, no
// spells, no images or fonts, the drawing layer that draws nothing and the
// game's own arithmetic for the rules (core/mathx.h).
void ResetWorld();
