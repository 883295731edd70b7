// Every screen in English, as a player walks through them: the menu, each
// page of the options (a key prompt and its answer among them), the guide,
// both best-time tables, the replays, a game with its HUD, a hint, the
// pause sign and the end screen. No text drawn on the way may be German: no
// umlaut, no text the catalogue has another English for, none of German's
// commonest words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "core/assists.h"
#include "core/world.h"
#include "figures/figure.h"
#include "minds/figure_human.h"
#include "platform/file_words.h"
#include "platform/language.h"
#include "shell/profile/best_times.h"
#include "shell/profile/settings.h"
#include "shell/replay/replay_file.h"
#include "shell/screens/end_screen.h"
#include "shell/ui/font.h"
#include "shell/ui/frame_stats.h"
#include "shell/ui/guide_text.h"
#include "shell_fixture.h"

namespace {

std::vector<std::string> drawn;

void Keep(std::string_view text) { drawn.emplace_back(text); }

// Why a text is German, or "" when it is not.
std::string GermanIn(const std::string& text) {
  for (const char* umlaut : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
    if (text.find(umlaut) != std::string::npos) return "an umlaut";
  if (Tr(text) != text) return "the catalogue has its English: " + Tr(text);
  for (const char* word : {" und ", " oder ", " mit ", " nicht ", " der ", " die ", " das ", "Zur",
                           "zur", "Taste", "Spiel", "Aufzeichnung", "Bestzeit"})
    if (text.find(word) != std::string::npos) return std::string("the word \"") + word + "\"";
  return "";
}

class EnglishScreens : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    settings() = Settings{};
    settings().language = 1;
    SetLanguage(Language::kEnglish);
    drawn.clear();
    WatchDrawnTexts(Keep);
  }
  void TearDown() override {
    WatchDrawnTexts(nullptr);
    SetLanguage(Language::kGerman);
    settings() = Settings{};
  }
  // A frame well after the one before, so that every click counts.
  void Step(FrameInput in) {
    time_ += 500;
    in.time = in.clock = time_;
    RunFrame(in, 1);
    in = Idle(time_ + 16);
    in.clock = time_ + 16;
    RunFrame(in, 1);
  }
  void ClickAt(int x, int y) { Step(Click(x, y)); }
  void Back() { Step(Escape()); }
  // No German among the texts drawn since the last call, and `shown` among
  // them: the screen is the one meant.
  void Expect(const std::string& where, const std::string& shown = "") {
    EXPECT_FALSE(drawn.empty()) << where << ": nothing drawn";
    if (!shown.empty()) {
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), shown), drawn.end())
          << where << ": " << shown;
    }
    for (const std::string& text : drawn) EXPECT_EQ(GermanIn(text), "") << where << ": " << text;
    drawn.clear();
  }
  int time_ = 1000;
};

TEST_F(EnglishScreens, MenuOptionsGuideTablesAndReplays) {
  Step(Idle());
  Expect("menu", "Start game");
  ClickAt(512, 320);
  Expect("options", "Language: English");
  for (const int row : {120, 208, 384}) {
    ClickAt(512, row);
    ClickAt(512, 160);  // a row's first choice changed: its other word shows
    Expect("options page at " + std::to_string(row));
    Back();
  }
  ClickAt(512, 296);
  Expect("controls", "Walk: up");
  ClickAt(500, 100);  // the first slot: its prompt
  Expect("key prompt", "Press a key ...");
  time_ += BindPrompt::kTimeoutMs;
  Step(Idle());
  Expect("key prompt timed out", "5 seconds without a key: nothing changed.");
  Back();
  Back();
  Expect("back in the menu", "Quit game");

  ClickAt(192, 584);
  Expect("guide", "How to play");
  Back();
  ClickAt(640, 584);
  Expect("best times", "Best times");
  ClickAt(512, 652);
  Expect("best times with assists", "Best times with assists");
  Back();
  ClickAt(384, 584);
  Expect("replays", "No replays yet.");
  Back();
}

TEST_F(EnglishScreens, AGameItsHintPauseAndEnd) {
  ClickAt(512, 416);
  ASSERT_TRUE(player);
  Expect("play", "Simple attack, deals little damage.");
  player->SetBuff(kBuffFrozen);
  Step(Idle());
  Expect("the freeze's hint", "Frozen! F (cleansing) frees you.");
  FrameInput pause = Idle();
  pause.pause_hits = 1;
  Step(pause);
  Expect("pause", "Resume with P");
  Step(pause);
  player->health = -1000;
  Step(Idle());
  Expect("end screen", "Sorry, you have lost.");

  // What the end screen can say besides, and the causes it gives.
  GameResult r;
  r.shown = r.won = true;
  r.length_ms = 65000;
  r.behind_best_ms = 1500;
  r.not_kept = PlayersCause(ENOSPC, "", true);
  r.assists = Assists{5, true, 60, true};
  drawn = EndScreenLines(r);
  r.behind_best_ms = 0;
  r.new_best = true;
  for (const std::string& line : EndScreenLines(r)) drawn.push_back(line);
  for (const int error : {0, EACCES, EROFS, EFBIG, ENOTDIR, EISDIR, ENOENT, EIO, 12345})
    drawn.push_back(PlayersCause(error, "x", error == EACCES));
  drawn.push_back(FrameStatsText());
  for (const auto kind : {ReplayError::Kind::kNotAReplay, ReplayError::Kind::kGameVersion,
                          ReplayError::Kind::kDamaged})
    drawn.push_back(ReplayError(kind, "what").ForPlayer());
  for (const std::string& line : GuideLines()) drawn.push_back(line);
  Expect("end lines, causes, overlay, replay errors, guide");
}

}  // namespace
