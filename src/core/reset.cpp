/*
 * Returns the shared state to its start-up values: first the state groups and object lists, then
 * the spells, then assets, drawing, sound and rules arithmetic.
 */
#include "core/reset.h"

#include "core/assets.h"
#include "core/mathx.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"

void ResetWorld() {
  ResetInputSnapshot();
  ResetChoices();
  ResetSession();
  ClearObjectLists();
  ResetPresentation();

  // After the lists: projectiles act through the spells' actions.
  spells = {};
  // Emptying the array frees no spell that one of these pointers still owns.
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
  rules_math = RulesMath::kOwn;
}
