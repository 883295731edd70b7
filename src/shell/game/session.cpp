#include "shell/game/session.h"

#include "combat/drop.h"
#include "combat/projectile.h"
#include "core/build_info.h"
#include "core/layout.h"
#include "core/sound.h"
#include "core/tables.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "minds/spawnpoint.h"
#include "platform/language.h"
#include "platform/random.h"
#include "shell/game/pause.h"

namespace {

constexpr char kWonText[] = N_("Du hast den Boss besiegt und das Spiel gewonnen!");
constexpr char kLostText[] = N_("Du hast leider verloren.");

GameOutcome last_outcome = GameOutcome::kNone;
int game_started_at = 0;  // game_time of the frame the game began in
std::uint64_t rule_files_hash = 0;

void StoreSnapshot(const PlayerCommand& in) {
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

// Win, loss and Escape during play. The boss is tested first, so a double
// knock-out is a win; Escape in the same frame still goes to the menu.
void UpdateGameState(RulePresentation* presentation) {
  if (game_state != kStatePlaying) return;
  if (boss->health <= 0) {
    PlaySound(Sfx::kWin);
    if (presentation) presentation->BeforeGameEnds();
    ResetGame();
    last_outcome = GameOutcome::kWon;
    end_message = kWonText;
    game_state = kStateEnd;
  } else if (player->health <= 0) {
    PlaySound(Sfx::kDeathPlayer);
    PlaySound(Sfx::kLoss);
    if (presentation) presentation->BeforeGameEnds();
    ResetGame();
    last_outcome = GameOutcome::kLost;
    end_message = kLostText;
    game_state = kStateEnd;
  }
  if (escape_hit) {
    // Cleared so the same press does not also quit from the menu.
    escape_hit = 0;
    ResetGame();
    last_outcome = GameOutcome::kLeft;
    game_state = kStateMenu;
  }
}

}  // namespace

void RunRules(const PlayerCommand& command, int ticks, RulePresentation* presentation) {
  StoreSnapshot(command);
  if (presentation) {
    cursor_light->x = static_cast<float>(mouse_x);
    cursor_light->y = static_cast<float>(mouse_y);
    presentation->BeforeTicks();
  }
  // While paused the world stands still; only the lights follow the pointer.
  const bool frozen = UpdatePause(command);
  if (!frozen) {
    SelectSpellByWheel(command.wheel);
    TFigSpawnpoint::SpawnAll(0);
    for (int t = 0; t < ticks; ++t) UpdateTick();
    AnswerRefusedCasts();
    if (presentation) presentation->AfterTicks();
  }
  if (presentation) {
    if (player) SetListener(player->posx, player->posy);
    TLightSource::UpdateAll();
    if (!frozen) TParticle::UpdateAll();
  } else {
    // Nothing the rules read: they would only pile up.
    particle_list = {};
  }
  UpdateGameState(presentation);
}

GameOutcome LastOutcome() { return last_outcome; }

int GameStartedAt() { return game_started_at; }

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
  last_outcome = GameOutcome::kNone;
  game_state = kStatePlaying;
}

void StartGameFrom(const GameStart& start) {
  difficulty_index = start.difficulty_index;
  control_mode = start.control_mode;
  selected_spell = start.selected_spell;
  game_time = start.start_time;
  game_started_at = start.start_time;
  assists = start.assists;
  SeedRnd(start.seed);
  rules_math = start.rules_math;
  StartGame(difficulty_values[difficulty_index]);
}

void ResetGame() {
  ClearObjectLists(KeepParticles::kYes);
  player.reset();
  boss.reset();
  spawnpoints = {};
  light_list.Add(cursor_light);
  pause_state = kRunning;
}

const char* GameVersion() { return VendralVersion(); }

std::uint64_t RuleFilesHash() { return rule_files_hash; }

void SetRuleFilesHash(std::uint64_t hash) { rule_files_hash = hash; }
