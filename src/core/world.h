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
