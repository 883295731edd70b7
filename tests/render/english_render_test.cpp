// The menu and the guide in English: each button of the main menu shows
// exactly its English text, and the guide's English lines are what the
// window shows, every one inside it and clear of the button that closes it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/assets.h"
#include "mouse_input.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/screens/screen.h"
#include "shell/ui/font.h"
#include "shell/ui/guide_text.h"
#include "shell/ui/menu.h"

namespace {

// The pixels of a button's inside (the opaque face its text stands on),
// read from the bottom-up frame rows of ReadScreen.
std::vector<std::uint8_t> Face(const std::vector<std::uint8_t>& screen, int cx, int cy, int w) {
  std::vector<std::uint8_t> out;
  for (int y = cy - 20; y < cy + 20; ++y) {
    const std::size_t row = static_cast<std::size_t>(767 - y) * 1024 * 3;
    out.insert(out.end(), screen.begin() + row + (cx - w / 2) * 3,
               screen.begin() + row + (cx + w / 2) * 3);
  }
  return out;
}

class EnglishRender : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
    SetLanguage(Language::kEnglish);
  }
  void TearDown() override { SetLanguage(Language::kGerman); }
  // The rightmost pixel near the colour in the rows y0 .. y0 + h, or -1.
  int RightEdge(int y0, int h, int r, int g, int b) {
    int right = -1;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = 0; x < 1024; ++x) {
        auto p = ReadPixel(x, y);
        if (std::abs(p[0] - r) <= 40 && std::abs(p[1] - g) <= 40 && std::abs(p[2] - b) <= 40 &&
            x > right)
          right = x;
      }
    return right;
  }
  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(EnglishRender, MainMenuButtonsShowTheirEnglishText) {
  RunFrame(MouseAt(1000, 1000, 740), 1);
  RunFrame(MouseAt(1100, 1000, 740), 1);
  const std::vector<std::uint8_t> menu = ReadScreen();
  struct Button {
    const char* text;
    int cx, cy, w;
  } buttons[] = {{"Difficulty: easy", 512, 128, 464}, {"Steering: absolute", 512, 224, 464},
                 {"Options", 512, 320, 464},          {"Start game", 512, 416, 464},
                 {"Quit game", 512, 512, 464},        {"Replays", 384, 584, 200},
                 {"Best times", 640, 584, 200}};
  // Drawn again where the menu has them, the expected texts give the very
  // same pixels: the button's face is opaque, so the picture behind it
  // does not count.
  for (const Button& b : buttons) {
    if (b.w == 464)
      MenuButton(b.text, b.cx, b.cy);
    else
      NarrowButton(b.text, b.cx, b.cy, 248, true);
  }
  const std::vector<std::uint8_t> drawn = ReadScreen();
  for (const Button& b : buttons)
    EXPECT_TRUE(Face(menu, b.cx, b.cy, b.w) == Face(drawn, b.cx, b.cy, b.w)) << b.text;
  // And the German one differs from it: the comparison sees text.
  MenuButton("Spiel starten", 512, 416);
  EXPECT_FALSE(Face(menu, 512, 416, 464) == Face(ReadScreen(), 512, 416, 464));
}

TEST_F(EnglishRender, GuideShowsItsEnglishLinesInsideTheWindow) {
  SetLanguage(Language::kGerman);
  const std::vector<std::string> german = GuideLines();
  SetLanguage(Language::kEnglish);
  const std::vector<std::string> english = GuideLines();
  ASSERT_EQ(english.size(), german.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    // Every line in English; a spell's row keeps its key in front.
    EXPECT_NE(english[i], german[i]) << "left German: " << german[i];
    const auto tab = english[i].find('\t');
    if (tab != std::string::npos) {
      EXPECT_NE(english[i].substr(tab), german[i].substr(german[i].find('\t')));
      continue;
    }
    EXPECT_LT(70 + font_256->GetWidth(english[i]), 1024 - 40) << english[i];
  }
  EXPECT_EQ(english[0], "#Goal");

  ClickMenuButton(1000, 192, 584);  // "?": the guide
  ASSERT_NE(screens().Top()->StillKey().find("guide"), std::string::npos);
  // The goal's line, in white under the heading, ends where its English
  // text does (the German one is far longer).
  const int right = RightEdge(113, 16, 255, 255, 255);
  const float english_end = 70 + font_256->GetWidth(english[1]);
  EXPECT_NEAR(right, english_end, 8);
  EXPECT_GT(70 + font_256->GetWidth(german[1]) - english_end, 40);
}

}  // namespace
