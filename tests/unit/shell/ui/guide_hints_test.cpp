// What teaches the game inside it: the guide's text taken from the game's
// own tables and bindings, the hints of the first games shown once each,
// and the spell line's costs.

#include <gtest/gtest.h>

#include <string>

#include "combat/drop.h"
#include "combat/spell.h"
#include "combat/spells.h"
#include "core/assists.h"
#include "core/tables.h"
#include "minds/figure_human.h"
#include "platform/input_names.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/guide_text.h"
#include "shell/ui/hints.h"
#include "shell/ui/hud.h"
#include "shell_fixture.h"

namespace {

// Ends each line with a line break, so a search text ending in one matches only at the end of a
// line.
std::string Joined() {
  std::string all;
  for (const std::string& line : GuideLines()) all += line + "\n";
  return all;
}

class Guide : public ShellTest {
protected:
  // Bindings and settings are global, so they go back to their defaults here; otherwise a key
  // bound in one test would show up in the guide of the next.
  void TearDown() override {
    bindings() = DefaultBindings();
    settings() = Settings{};
  }
};

TEST_F(Guide, NamesEverySpellWithItsKeyEffectAndCost) {
  const std::string all = Joined();
  for (int i = 0; i < kSpellCount; ++i) {
    SCOPED_TRACE(i);
    const std::string line =
        SpellKeyLabel(bindings(), i) + "\t" + SpellName(i) + ": " + spells[i]->tooltip + "\t";
    // The closing line break makes the cost match in full: without it, "1 Gegenstand" would also
    // be found at the start of "1 Gegenstand, 5 % Energie".
    EXPECT_NE(all.find(line + SpellNeeds(*spells[i]) + "\n"), std::string::npos) << all;
  }
  for (const char* must : {"friedlich, bis du auf sie schießt", "Beute", "F (Reinigung)",
                           "Optionen, Hilfen", "Gehen: W, A, S, D"})
    EXPECT_NE(all.find(must), std::string::npos) << must;
}

TEST_F(Guide, FollowsTheBindings) {
  // Slot 0 of a binding is the one the guide names. Spell 7 is the one whose key the text about
  // lasting effects mentions, F by default.
  Bind(bindings(), kSpellFirst + 7, 0, KeyOrMouseFromName("Q"));
  Bind(bindings(), kWalkUp, 0, KeyOrMouseFromName("Up"));
  const std::string all = Joined();
  EXPECT_NE(all.find("Beides endet erst mit Q (Reinigung)"), std::string::npos) << all;
  EXPECT_NE(all.find("Gehen: " + InputLabel(KeyOrMouseFromName("Up")) + ", A"), std::string::npos)
      << all;
}

TEST(SpellNeeds, SharesOfTheBarsAndTheItemWithAndWithoutTheAssist) {
  // This test has no fixture, so it fills the spell table itself, and it resets the global assists
  // before and after.
  BuildSpells();
  assists = {};
  EXPECT_EQ(SpellNeeds(*spells[0]), "10 % Mana, 25 % Energie");
  EXPECT_EQ(SpellNeeds(*spells[1]), "50 % Mana, 100 % Energie");
  EXPECT_EQ(SpellNeeds(*spells[7]), "1 Gegenstand, 5 % Energie");
  // The assist drops the energy share of a spell paid with an item; spell 0, paid with mana, keeps
  // its energy cost.
  assists.items_without_energy = true;
  EXPECT_EQ(SpellNeeds(*spells[7]), "1 Gegenstand");
  EXPECT_EQ(SpellNeeds(*spells[0]), "10 % Mana, 25 % Energie");
  assists = {};
}

class Hints : public ShellTest {
protected:
  // The settings are reset before the game starts, so hints are judged from a state where none has
  // been shown.
  void SetUp() override {
    ShellTest::SetUp();
    settings() = Settings{};
    StartGame(difficulty_values[0]);
  }
  void TearDown() override { settings() = Settings{}; }
  // A played frame at real clock `ms` (the game's time beside it).
  void At(int ms) {
    // Sets the real clock and the game clock together, so the hint's time runs whichever of them
    // is read.
    FrameInput in = Idle(ms);
    in.clock = ms;
    RunFrame(in, 1);
  }
};

TEST_F(Hints, TheFirstFreezeIsToldOnceAndRememberedInTheSettings) {
  At(1000);
  EXPECT_EQ(HintShowing(), 0);
  player->SetBuff(kBuffFrozen);
  At(1016);
  EXPECT_EQ(HintShowing(), kHintFreeze);
  EXPECT_EQ(settings().hints_shown, kHintFreeze);
  At(9000);
  EXPECT_EQ(HintShowing(), 0) << "it goes after a few seconds";
  // The buff is taken away for one frame so that the next freeze is a new one and not the old one
  // lasting.
  player->SetBuff(kBuffNone);
  At(9016);
  player->SetBuff(kBuffFrozen);
  At(9032);
  EXPECT_EQ(HintShowing(), 0) << "never twice";
  // Remembering is kept per hint: having seen the freeze hint does not hold back the one for
  // weakness.
  player->SetBuff(kBuffWeakened);
  At(9048);
  EXPECT_EQ(HintShowing(), kHintWeakness);
}

TEST_F(Hints, SwitchedOffNoneShows) {
  settings().hints = false;
  player->SetBuff(kBuffFrozen);
  // A drop beside the freeze gives a second occasion for a hint, so the switch is tested on more
  // than one kind.
  TDrop::New()->Init(600, 300, 0, 1);
  At(1000);
  At(1016);
  EXPECT_EQ(HintShowing(), 0);
  // Nothing is marked as shown while hints are off, so none is used up unseen.
  EXPECT_EQ(settings().hints_shown, 0);
}

}  // namespace
