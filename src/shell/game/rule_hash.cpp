/*
 * Feeds the game's state and its lists, in list order, into one FNV-1a hash. References go in as
 * positions in a list or in the spell slots, because addresses differ between runs. The order of
 * the Add calls is part of the result, so moving one changes the hash.
 */
#include "shell/game/rule_hash.h"

#include "combat/action.h"
#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/fnv_hash.h"
#include "core/tables.h"
#include "core/world.h"
#include "minds/figure_ai.h"
#include "minds/spawnpoint.h"
#include "platform/random.h"

namespace {

// A figure by its place in figure_list (-1: none, or no longer in it), so
// references hash the same from run to run.
int FigureIndex(const TFigure* f) {
  if (!f) return -1;
  // The walk goes on after a match; found keeps the position while i counts on.
  int i = 0, found = -1;
  figure_list.ForEach([&](TFigure& g) {
    if (&g == f) found = i;
    ++i;
  });
  return found;
}

// Compares by address and gives the spell slot, or -1 when no filled slot holds the action.
int ActionIndex(const TAction* a) {
  for (int i = 0; i < static_cast<int>(spells.size()); ++i)
    if (spells[i] && spells[i]->action.get() == a) return i;
  return -1;
}

void AddFigure(Fnv1aHash& h, const TFigure& f) {
  h.Add(f.skin);
  h.Add(f.radius);
  h.Add(f.posx);
  h.Add(f.posy);
  h.Add(f.rotation);
  for (int v : {f.health, f.healthmax, f.healthreg, f.mana, f.manamax, f.manareg, f.energy,
                f.energymax, f.energyreg, f.buff})
    h.Add(v);
  for (int c : f.itemcount) h.Add(c);
  // Only figures of this type have a target to hash; one no longer in the list counts as none.
  if (const auto* ai = dynamic_cast<const TFigureAI*>(&f)) h.Add(FigureIndex(ai->target.get()));
}

}  // namespace

std::uint64_t RuleStateHash() {
  Fnv1aHash h;
  h.Add(game_state);
  h.Add(pause_state);
  h.Add(selected_spell);
  h.Add(RndStateHash());
  // The size goes in ahead of the elements, so the hash also marks where one list ends and the
  // next begins.
  h.Add(figure_list.Size());
  figure_list.ForEach([&](TFigure& f) { AddFigure(h, f); });
  h.Add(projectile_list.Size());
  projectile_list.ForEach([&](TProjectile& p) {
    h.Add(ActionIndex(p.action));
    h.Add(FigureIndex(p.figure.get()));
    h.Add(p.posx);
    h.Add(p.posy);
    h.Add(p.vx);
    h.Add(p.vy);
    h.Add(FigureIndex(p.prefigure.get()));
  });
  h.Add(drop_list.Size());
  drop_list.ForEach([&](TDrop& d) {
    h.Add(d.posx);
    h.Add(d.posy);
    h.Add(d.typ);
    h.Add(d.count);
  });
  for (const auto& point : spawnpoints) {
    // Hashed for empty slots too, so which slot holds a point makes a difference.
    h.Add(point != nullptr);
    if (!point) continue;
    h.Add(point->count);
    h.Add(point->nexttime);
    h.Add(point->spawns.size());
    for (const auto& f : point->spawns) h.Add(FigureIndex(f.get()));
  }
  return h.Value();
}
