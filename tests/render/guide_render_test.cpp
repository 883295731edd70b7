// The guide as a player sees it: opened from the menu's small button, its
// headings in yellow and its text in white on the dark panel, every line
// inside the window and clear of the button that closes it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "clean_world.h"
#include "core/assets.h"
#include "mouse_input.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/screens/screen.h"
#include "shell/ui/font.h"
#include "shell/ui/guide_text.h"

namespace {

class GuideRender : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
  }
  int Count(int x0, int y0, int w, int h, int r, int g, int b) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        auto p = ReadPixel(x, y);
        if (std::abs(p[0] - r) <= 40 && std::abs(p[1] - g) <= 40 && std::abs(p[2] - b) <= 40) ++n;
      }
    return n;
  }
  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(GuideRender, OpensFromTheMenuWithYellowHeadingsAndWhiteText) {
  ClickMenuButton(1000, 192, 584);  // "?": the guide
  ASSERT_NE(screens().Top()->StillKey().find("guide"), std::string::npos);

  // "Ziel", the first heading, in yellow at the left margin; the goal's line
  // under it in white.
  EXPECT_GT(Count(70, 92, 40, 16, 255, 255, 0), 15);
  EXPECT_GT(Count(70, 113, 300, 16, 255, 255, 255), 60);
  // Nothing written over the button's face but its own label.
  const int lines = static_cast<int>(GuideLines().size());
  const int headings = 4;
  EXPECT_LT(100 + 21 * lines + 8 * headings, 704 - 32) << "the text runs into the button";
  for (const std::string& line : GuideLines()) {
    if (line.find('\t') != std::string::npos) continue;
    EXPECT_LT(70 + font_256->GetWidth(line), 1024 - 40) << line;
  }

  // Escape closes it: the menu again.
  FrameInput esc = MouseAt(3000, 1000, 740);
  esc.escape_hits = 1;
  RunFrame(esc, 1);
  RunFrame(MouseAt(3100, 1000, 740), 1);
  EXPECT_EQ(screens().Top()->StillKey().find("guide"), std::string::npos);
}

}  // namespace
