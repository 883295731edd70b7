#pragma once

#include <array>
#include <memory>

#include "figures/figure.h"

class TFigSpawnpoint;

// A computer-controlled figure, a minion or the boss. Idle, it only dodges
// projectiles predicted to hit it; once the player has shot at it (or at its
// group) it fights the player for good: it keeps its range, avoids figures in
// its line of fire, drifts back towards the middle of the map and casts by a
// weighted random choice in which doing nothing weighs difficulty_value.
class TFigureAI : public TFigure {
public:
  explicit TFigureAI(Key key) : TFigure(key) {}

  // The spawn point that made this figure; empty for the boss. Weak, since
  // the spawn point holds its figures.
  std::weak_ptr<TFigSpawnpoint> spawnpoint;
  std::shared_ptr<TFigure> target;     // the player once alerted, never cleared
  std::array<float, 9> prob_limits{};  // cumulative scenario weights
  float prob_max = 0;                  // sum of the weights added since the reset
  int prob_idx = 0;                    // scenarios added since the reset

  static std::shared_ptr<TFigureAI> New();
  int Update() override;
  // The health bar above the figure.
  int DrawUI() override;

  int ResetScenarios();
  // Appends the next scenario's weight; at most 9 after each reset.
  int AddScenario(float weight);
  // A scenario index drawn with probability weight / prob_max (0 when nothing
  // was weighed).
  int ChooseScenario();

private:
  void Die();
  // The unit vector towards the path of the first projectile predicted to hit
  // this figure, (0, 0) without one; raises the alarm if the player fired it.
  Vec2f ScanThreats();
  void Alert();
  // One step, steered by the threat direction and the target.
  void Steer(Vec2f threat);
  void ChooseAndCast();
};

// 1 at a = 0, e^−1 at |a| = b.
float GaussFalloff(float a, float b);
// 1 at a = 0, falling linearly to 0 at a = b and staying there.
float LinearFalloff(float a, float b);
