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
class TFigureAI;
class TFigSpawnpoint;
class TProjectile;
class TDrop;

// The state the whole game shares, grouped by how long it lives, each group
// with its one reset:
// - the input snapshot of the frame, written only by the rules' step from
//   the player's command (ResetInputSnapshot);
// - the running game's choices (ResetChoices);
// - the game's session: its state and its figures, discarded with each game
//   (ResetSession); only StartGame/ResetGame swap them and the lists;
// - the object lists (ClearObjectLists);
// - the presentation: the cursor light and the light map (ResetPresentation).
// The read-only tables and the loaded images (core/tables.h, core/assets.h)
// and the installed drawing layer (platform/graphics.h) are set up once at
// start-up; ResetWorld (core/reset.h) clears them with all of the above.

// Input snapshot of the current frame.
inline constexpr int kSpellCount = 8;
extern int game_time;  // milliseconds, sampled at the top of the frame
extern int mouse_x, mouse_y;
extern int mouse_hit;  // left-button presses since the previous frame
extern int key_w, key_a, key_s, key_d;
extern int escape_hit;
extern std::array<int, kSpellCount> spell_key_hits;
void ResetInputSnapshot();

// The running game's choices, set by its start (StartGameFrom) from the
// player's (shell/profile/settings.h) or a replay's; the spell chosen with
// the wheel carries over from one game to the next.
extern int selected_spell;
extern int difficulty_index;
extern int control_mode;  // 0 absolute, 1 relative steering
void ResetChoices();

// The game's session.
enum GameState : int { kStateMenu = 0, kStatePlaying = 1, kStateEnd = 2 };
extern int game_state;
// Play stands still while paused: by the player (P), or because the window
// lost the focus (then any key, click or pad button resumes it).
enum PauseState : int { kRunning = 0, kPausedByPlayer = 1, kPausedByFocus = 2 };
extern int pause_state;
extern int difficulty_value;
extern std::string end_message;
extern std::shared_ptr<TFigure> player;  // a TFigureHuman (minds/figure_human.h)
extern std::shared_ptr<TFigureAI> boss;
extern std::array<std::shared_ptr<TFigSpawnpoint>, 3> spawnpoints;
// What the end screen tells of the current game: minions defeated, the
// player's casts, the player's projectiles that hit and the projectiles that
// hit the player. StartGame zeroes it.
struct GameStats {
  int minions_defeated = 0;
  int spells_cast = 0;
  int hits = 0;
  int hits_taken = 0;
};
extern GameStats game_stats;
// No game: the menu's state, no figures, nothing counted.
void ResetSession();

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
// The light that follows the pointer; it lives from start-up to the end.
extern std::shared_ptr<TLightSource> cursor_light;
// No cursor light and no light map.
void ResetPresentation();
