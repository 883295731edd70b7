#pragma once

#include <array>
#include <memory>

#include "figures/figure.h"

class TFigSpawnpoint;

// A computer-controlled figure (a minion or the boss).
class TFigureAI : public TFigure {
public:
  // The spawn point that made this figure; empty for the boss. Weak, since
  // the spawn point holds its figures.
  std::weak_ptr<TFigSpawnpoint> spawnpoint;
  std::shared_ptr<TFigure> target;
  std::array<float, 9> prob_limits{};
  float prob_max = 0;
  int prob_idx = 0;

  static std::shared_ptr<TFigureAI> New();
  int Update() override;
  int DrawUI() override;

  int ResetScenarios();
  int AddScenario(float weight);
  int ChooseScenario();

protected:
  TFigureAI() = default;
};

float GaussFalloff(float a, float b);
float LinearFalloff(float a, float b);
