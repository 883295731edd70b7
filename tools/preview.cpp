// vendral_assetpreview GFXDIR OUTDIR
//
// Shows the generated art the way the game shows it: the game itself draws
// each picture offscreen (SDL's offscreen driver, real OpenGL) through its own
// RunFrame, and the frame is read back and written out:
//   menu.png    - the main menu, the cursor light on the floor beside it
//   frame.png   - a fight: bolts lighting the floor, figures cutting their
//                 shadow fans, rim lights, the HUD
//   end.png     - the end screen over the map
//   layers.png  - txMap with hmMap alpha-blended over it (no lighting)
//   text.png    - sample text in both fonts, set by the game's font code
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "core/layout.h"
#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "minds/figure_human.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/window.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/ui/font.h"

namespace {

// The same scenes on every run.
constexpr unsigned kSeed = 7;
constexpr int kTime = 1000;

// The back buffer's rectangle (window coordinates, y down) as an image.
ag::TImage ReadBack(int x0, int y0, int w, int h) {
  std::vector<unsigned char> rows(static_cast<size_t>(w) * h * 3);
  // The drawing layer batches its triangles: what is still waiting in the
  // batch has to reach the back buffer before it is read.
  gfx().Flush();
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x0, kMapHeight - y0 - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  ag::TImage img(w, h);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = &rows[static_cast<size_t>(h - 1 - y) * w * 3];
    for (int x = 0; x < w; ++x) {
      img.At(x, y) = ag::Rgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
  }
  return img;
}

// Writes a picture read back from the game; one in a single colour means the
// game drew nothing, which is an error rather than a picture to look at.
void WriteDrawn(const std::string& path, const ag::TImage& img) {
  const ag::TCol first = img.At(0, 0);
  bool one_colour = true;
  for (int y = 0; y < img.Height() && one_colour; ++y) {
    for (int x = 0; x < img.Width() && one_colour; ++x) {
      const ag::TCol c = img.At(x, y);
      one_colour = c.r == first.r && c.g == first.g && c.b == first.b;
    }
  }
  if (one_colour) throw std::runtime_error(path + " came out blank: the game drew nothing");
  ag::WritePng(path, img, false);
}

FrameInput Mouse(int x, int y) {
  FrameInput in;
  in.time = kTime;
  in.mouse_x = x;
  in.mouse_y = y;
  return in;
}

// The preview's window; the drawing layer goes with the world.
Window* preview_window = nullptr;

void Fresh(const std::string& gfx_dir) {
  ResetWorld();  // which also takes the drawing layer away
  SetGraphics(&preview_window->graphics());
  SeedRnd(kSeed);
  StartUp(gfx_dir);
}

ag::TImage Menu(const std::string& gfx_dir) {
  Fresh(gfx_dir);
  RunFrame(Mouse(880, 300), 0);
  return ReadBack(0, 0, kMapWidth, kMapHeight);
}

// A fight frozen in one frame: resting bolts (no update tick runs) among the
// three groups and by a pillar.
ag::TImage Fight(const std::string& gfx_dir) {
  Fresh(gfx_dir);
  StartGame(10000);
  struct TBolt {
    int x, y;
    const Color& color;
  };
  const TBolt bolts[] = {{440, 300, color_attack},
                         {300, 430, color_heavy},
                         {760, 450, color_freeze},
                         {250, 200, color_weaken}};
  for (const TBolt& b : bolts) {
    TProjectile::New()->Init(*spell_attack->action, player, static_cast<float>(b.x),
                             static_cast<float>(b.y), 0.0f, 0.0f, 0.0f, b.color);
  }
  RunFrame(Mouse(600, 420), 0);
  return ReadBack(0, 0, kMapWidth, kMapHeight);
}

ag::TImage EndScreen(const std::string& gfx_dir) {
  Fresh(gfx_dir);
  StartGame(10000);
  player->health = -1000;  // lost at this frame's state logic
  RunFrame(Mouse(700, 300), 1);
  return ReadBack(0, 0, kMapWidth, kMapHeight);
}

ag::TImage Layers(const std::string& gfx_dir) {
  ag::TImage img = ag::ReadPng(gfx_dir + "/txMap.png");
  img.Blit(ag::ReadPng(gfx_dir + "/hmMap.png"), 0, 0);
  return img;
}

ag::TImage TextSample(const std::string& gfx_dir) {
  Fresh(gfx_dir);
  Graphics& g = gfx();
  g.SetBlend(kBlendSolid);
  g.SetAlpha(1.0f);
  g.SetColor(30, 30, 36);
  g.DrawRect(0, 0, 760, 300);
  g.SetBlend(kBlendAlpha);
  const char* const lines[] = {
      "Äpfel, Öfen, Übermut: Größe straße ÄÖÜ äöü ß",
      "The quick brown fox jumps over the lazy dog 0123456789",
      "WMW ÄÄÄ @#$%&*()[]{}<>/\\|!?.,;:'\" +-=_~^ jgpqy",
      "Heilung (3)  Mana 45/100  Energie  Schwäche  Eingefroren",
  };
  int y = 24;
  g.SetColor(255, 255, 255);
  for (const char* line : lines) {
    font_256->Draw(line, 10, y, 0, 2);
    y += 18;
  }
  y += 20;
  g.SetColor(255, 255, 128);
  for (const char* line : lines) {
    font_512_bold->Draw(line, 10, y, 0, 2);
    y += 34;
  }
  return ReadBack(0, 0, 760, 300);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GFXDIR OUTDIR\n", argc > 0 ? argv[0] : "vendral_assetpreview");
    return 2;
  }
  const std::string gfx_dir = argv[1], out = argv[2];
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    // At the picture's own size, whatever the screen.
    std::unique_ptr<Window> window =
        Window::Open("Vendral preview", kMapWidth, kMapHeight, kMapWidth, kMapHeight);
    preview_window = window.get();
    WriteDrawn(out + "/menu.png", Menu(gfx_dir));
    WriteDrawn(out + "/frame.png", Fight(gfx_dir));
    WriteDrawn(out + "/end.png", EndScreen(gfx_dir));
    ag::WritePng(out + "/layers.png", Layers(gfx_dir), false);
    WriteDrawn(out + "/text.png", TextSample(gfx_dir));
    SetGraphics(nullptr);
    ResetWorld();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral_assetpreview: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
