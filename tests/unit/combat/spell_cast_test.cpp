/*
 * Checks the table of eight spells and the rules for casting them. BuildSpells fills both the
 * named globals and the spells array, which share the same objects, and the tests reach a spell
 * through its slot. Avail compares a figure's health, mana, energy and items with the spell's
 * values without changing them; Cast pays and runs the action only where that test passes.
 */
#include <array>
#include <ostream>
#include <string>
#include <typeinfo>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "combat/spells.h"
#include "figure_fixture.h"

namespace {

struct SlotRow {
  // Points at the global itself, so the row can check that the slot and the global share one spell
  // and not two equal ones.
  std::shared_ptr<TSpell>* global;
  const std::type_info& action;
  // mana is a price, while energy is a threshold that a cast empties whatever its size. count is
  // the index into itemcount of the item used up, or -1 for a spell that needs none.
  int icon, mana, energy, count;
  const char* label;
};

// The spell bar's order differs from the order of creation: freeze and
// weaken sit before the bomb.
TEST_F(FightTest, SpellSlotsHoldTheirSpellsInHotkeyOrder) {
  const SlotRow rows[8] = {
      {&spell_attack, typeid(TActionAttack), 0, 100000, 250000, -1, "1"},
      {&spell_heavy, typeid(TActionHeavy), 3, 500000, 1000000, -1, "2"},
      {&spell_freeze, typeid(TActionFreeze), 2, 300000, 500000, -1, "3"},
      {&spell_weaken, typeid(TActionWeaken), 4, 300000, 500000, -1, "4"},
      {&spell_bomb, typeid(TActionBomb), 1, 400000, 250000, -1, "5"},
      {&spell_heal, typeid(TActionHeal), 5, 0, 250000, 0, "E"},
      {&spell_manareg, typeid(TActionManareg), 6, 0, 250000, 1, "R"},
      {&spell_debuff, typeid(TActionDebuff), 7, 0, 50000, 2, "F"},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const TSpell& s = *spells[i];
    EXPECT_EQ(spells[i], *rows[i].global);
    EXPECT_EQ(typeid(*s.action), rows[i].action);
    EXPECT_EQ(s.icon, rows[i].icon);
    EXPECT_EQ(s.mana, rows[i].mana);
    EXPECT_EQ(s.energy, rows[i].energy);
    EXPECT_EQ(s.count, rows[i].count);
    EXPECT_EQ(s.health, 0);
    EXPECT_FALSE(s.tooltip.empty());
    EXPECT_EQ(spell_key_labels[i], rows[i].label);
  }
  EXPECT_EQ(spell_bomb->tooltip,
            "Fügt dem getroffenen Ziel und den Figuren in der Nähe Schaden zu.");
}

TEST_F(FightTest, BuildingTheTablesAgainKeepsTheSpells) {
  // Holding the spell keeps its address in use, so a newly built one could not pass the comparison
  // by landing in the same place.
  const auto attack = spell_attack;
  const TAction* action = attack->action.get();
  BuildSpells();
  EXPECT_EQ(spell_attack, attack);
  EXPECT_EQ(spells[0]->action.get(), action);
}

// A caster with the given resources tries one spell.
struct CastCase {
  std::string name;
  friend void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }
  int slot;
  int health, mana, energy;
  std::array<int, 3> items;
  bool casts;
  std::array<int, 3> items_after;
};

class SpellCast : public FightTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(SpellCast, PaysAndEmptiesTheGaugeOrChangesNothing) {
  const CastCase& c = GetParam();
  auto f = Plain(500, 300);
  f->health = c.health;
  f->mana = c.mana;
  f->energy = c.energy;
  f->itemcount = c.items;
  const TSpell& spell = *spells[c.slot];

  EXPECT_EQ(spell.Avail(*f), c.casts ? 1 : 0);
  // Checked before Cast, because afterwards a change made by Avail could not be told from the
  // payment.
  EXPECT_EQ(f->energy, c.energy);  // Avail is a pure test
  spells[c.slot]->Cast(*f);

  if (c.casts) {
    EXPECT_EQ(f->mana, c.mana - spell.mana);
    EXPECT_EQ(f->energy, 0);  // emptied, not lowered by the requirement
    // The action ran: a projectile or a sparkle burst.
    EXPECT_GT(projectile_list.Size() + particle_list.Size(), 0u);
  } else {
    EXPECT_EQ(f->health, c.health);
    EXPECT_EQ(f->mana, c.mana);
    EXPECT_EQ(f->energy, c.energy);
    EXPECT_TRUE(projectile_list.Empty());
    EXPECT_TRUE(particle_list.Empty());
  }
  EXPECT_EQ(f->itemcount, c.items_after);
}

// Meets the highest requirement in the slot table, the heavy spell's 1000000 energy, so a resource
// set to this is not what stops a cast. The health edge lies at 0, the value each spell holds: 0
// casts and -1 does not.
constexpr int kFull = 1000000;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Spell, SpellCast, ::testing::Values(
    CastCase{"ExactMana", 0, 1000, 100000, kFull, {5, 5, 5}, true, {5, 5, 5}},
    CastCase{"OneManaShort", 0, 1000, 99999, kFull, {5, 5, 5}, false, {5, 5, 5}},
    CastCase{"ExactEnergy", 0, 1000, kFull, 250000, {5, 5, 5}, true, {5, 5, 5}},
    CastCase{"OneEnergyShort", 0, 1000, kFull, 249999, {5, 5, 5}, false, {5, 5, 5}},
    CastCase{"HealWithoutItem", 5, 1000, kFull, kFull, {0, 5, 5}, false, {0, 5, 5}},
    CastCase{"HealWithTheLastItem", 5, 1000, kFull, kFull, {1, 5, 5}, true, {0, 5, 5}},
    CastCase{"CleanseUsesItsOwnItem", 7, 1000, kFull, kFull, {5, 5, 1}, true, {5, 5, 0}},
    CastCase{"NegativeHealth", 7, -1, kFull, kFull, {5, 5, 5}, false, {5, 5, 5}},
    CastCase{"ZeroHealth", 7, 0, kFull, kFull, {5, 5, 5}, true, {5, 5, 4}},
    CastCase{"MissileNeedsNoItem", 4, 1000, kFull, kFull, {0, 0, 0}, true, {0, 0, 0}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(FightTest, NoSecondCastInTheSameTick) {
  auto f = Plain(500, 300);
  spell_debuff->Cast(*f);  // the cheapest spell
  ASSERT_EQ(f->energy, 0);
  // The lowest energy requirement of the eight is 50000, so an emptied gauge blocks every slot
  // until it refills, not just the spell that was cast.
  for (const auto& spell : spells) EXPECT_EQ(spell->Avail(*f), 0);
}

}  // namespace
