// F3's frame-time overlay: what it counts, and that it shows and hides.
#include "shell/ui/frame_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reset.h"
#include "core/tables.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "shell_fixture.h"

namespace {

class FrameStatsTest : public ShellTest {
protected:
  // An idle frame at this real clock (the game clock does the same).
  FrameInput At(int clock) {
    FrameInput in = Idle(clock);
    in.clock = clock;
    return in;
  }
  FrameInput F3(int clock) {
    FrameInput in = At(clock);
    in.stats_hits = 1;
    return in;
  }
  bool OverlayDrawn() const {
    for (const auto& c : rec.Calls()) {
      if (c.kind == RecordingGraphics::Kind::Rect && c.x == 4 && c.y == 4) return true;
    }
    return false;
  }
};

TEST_F(FrameStatsTest, CountsFramesPerSecondFromTheRealClock) {
  struct Case {
    const char* name;
    std::vector<int> clocks;  // the real clock of each frame
    std::string starts_with;
  };
  // clang-format off
  const Case cases[] = {
      {"one frame: nothing to measure yet", {1000}, "0 fps  0.0 ms"},
      {"steady 20 ms", {1000, 1020, 1040, 1060}, "50 fps  20.0 ms"},
      {"the first interval sets the average", {1000, 1050}, "20 fps  50.0 ms"},
      {"a slow frame moves it a tenth of the way", {1000, 1020, 1120}, "36 fps  28.0 ms"},
      {"a clock going back is ignored", {1000, 1020, 900, 920}, "50 fps  20.0 ms"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    ResetShell();
    SetGraphics(&rec);
    StartUp(VENDRAL_GFX_DIR);
    for (int clock : c.clocks) RunFrame(At(clock), 1);
    EXPECT_EQ(FrameStatsText().rfind(c.starts_with, 0), 0u) << FrameStatsText();
  }
}

TEST_F(FrameStatsTest, NamesTheLightsAndParticlesOfTheFrame) {
  EmitParticle(100, 100, 0, 0, 1, color_heal, 100000, 1);
  EmitParticle(200, 100, 0, 0, 1, color_heal, 100000, 1);
  RunFrame(At(1000), 1);
  // The menu has the cursor light alone: one light, in the singular.
  EXPECT_NE(FrameStatsText().find("  1 Licht  2 Partikel"), std::string::npos) << FrameStatsText();
}

TEST_F(FrameStatsTest, CountsLightsInTheSingularOrThePlural) {
  RunFrame(At(1000), 1);
  const struct {
    int extra_lights;
    const char* words;
  } cases[] = {{0, "  1 Licht  "}, {1, "  2 Lichter  "}, {10, "  11 Lichter  "}};
  std::vector<std::shared_ptr<TLightSource>> extra;
  int added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    for (; added < c.extra_lights; ++added) {
      extra.push_back(TLightSource::New());
      extra.back()->Init(10, color_heal);
    }
    EXPECT_NE(FrameStatsText().find(c.words), std::string::npos) << FrameStatsText();
  }
}

TEST_F(FrameStatsTest, F3ShowsAndHidesTheOverlay) {
  RunFrame(At(1000), 1);
  EXPECT_FALSE(OverlayDrawn());
  rec.Clear();
  RunFrame(F3(1016), 1);
  EXPECT_TRUE(OverlayDrawn());
  rec.Clear();
  RunFrame(At(1032), 1);
  EXPECT_TRUE(OverlayDrawn()) << "stays until F3 again";
  rec.Clear();
  RunFrame(F3(1048), 1);
  EXPECT_FALSE(OverlayDrawn());
}

// The numbers keep counting on a menu at rest: the overlay keeps the frames
// drawn.
TEST_F(FrameStatsTest, ARestingMenuKeepsDrawingWhileShown) {
  FrameDriver driver;
  driver.Frame(F3(1000));
  for (int clock = 1016; clock < 1200; clock += 16) {
    driver.Frame(At(clock));
    EXPECT_TRUE(driver.Drawn()) << clock;
  }
}

}  // namespace
