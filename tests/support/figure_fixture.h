#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "clean_world.h"
#include "combat/spells.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "object_list_inspection.h"
#include "platform/random.h"

// A clean world with the spell table built, for the rules of figures and
// combat. Figures are placed at exact (float) positions.
class FightTest : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(1234);
    BuildSpells();
  }

  // A plain figure with the minion's settings: radius 10.
  static std::shared_ptr<TFigure> Plain(float x, float y) {
    return Place(TFigure::New(), 1, minion_settings, x, y);
  }
  static std::shared_ptr<TFigureAI> Minion(float x, float y) {
    return Place(TFigureAI::New(), 1, minion_settings, x, y);
  }
  static std::shared_ptr<TFigureAI> Boss(float x, float y) {
    return Place(TFigureAI::New(), 2, boss_settings, x, y);
  }
  // Creates the player: radius 8.
  static std::shared_ptr<TFigureHuman> Player(float x, float y) {
    std::shared_ptr<TFigureHuman> human = Place(TFigureHuman::New(), 0, player_settings, x, y);
    player = human;
    return human;
  }

  static std::vector<std::shared_ptr<TParticle>> Particles() { return Items(particle_list); }

private:
  template <class T>
  static std::shared_ptr<T> Place(std::shared_ptr<T> f, int skin, const FigureSettings& s, float x,
                                  float y) {
    f->Init(skin, s, static_cast<int>(x), static_cast<int>(y));
    f->posx = x;
    f->posy = y;
    return f;
  }
};
