// Whole frames compared pixel for pixel: the faster ways of drawing must show
// exactly what the plain ways show.
#include <GL/gl.h>
// Windows' OpenGL header stops at version 1.1.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "clean_world.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "minds/figure_human.h"
#include "mouse_input.h"
#include "object_list_inspection.h"
#include "platform/gl_graphics.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/ui/hud.h"

namespace {

// How many pixels of two frames differ, and by how much at most.
struct FrameDiff {
  std::size_t pixels = 0;
  int most = 0;
};

FrameDiff Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  FrameDiff d;
  for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - b[i + c]));
    if (most > 0) ++d.pixels;
    d.most = std::max(d.most, most);
  }
  return d;
}

::testing::AssertionResult SameFrame(const std::vector<std::uint8_t>& want,
                                     const std::vector<std::uint8_t>& got) {
  if (want.size() != got.size()) return ::testing::AssertionFailure() << "frame sizes differ";
  const FrameDiff d = Compare(want, got);
  if (d.pixels == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << d.pixels << " pixels differ, by up to " << d.most << " levels";
}

// A light map with structure in both colour and alpha: raised blocks, a
// gradient floor half transparent, fully clear stripes.
std::shared_ptr<Image> PatternedLightMap() {
  std::vector<std::uint8_t> px(1024 * 768 * 4);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 1024 + x) * 4];
      const bool raised = x % 128 < 40 && y % 96 < 30;
      p[0] = static_cast<std::uint8_t>(120 + x % 100);
      p[1] = static_cast<std::uint8_t>(90 + y % 150);
      p[2] = static_cast<std::uint8_t>(200 - (x + y) % 120);
      p[3] = raised ? 255 : (x / 7 % 5 == 0 ? 0 : static_cast<std::uint8_t>((x * 3 + y) % 200));
    }
  }
  return Image::FromPixels(1024, 768, std::move(px));
}

// The lighting passes as immediate-mode OpenGL, vertex by vertex, the way the
// game drew them before the triangle arrays: the reference picture.
class ImmediateLightPasses {
public:
  explicit ImmediateLightPasses(const Image& map) {
    std::vector<std::uint8_t> padded(1024 * 1024 * 4, 0);
    std::copy(map.Pixels().begin(), map.Pixels().end(), padded.begin());
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 padded.data());
  }
  ~ImmediateLightPasses() { glDeleteTextures(1, &texture_); }
  ImmediateLightPasses(const ImmediateLightPasses&) = delete;
  ImmediateLightPasses& operator=(const ImmediateLightPasses&) = delete;

  void DrawAll() {
    // The drawing layer keeps its own record of these; leave them as found.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glDisable(GL_ALPHA_TEST);  // every fragment blended, none skipped
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    for (const auto& light : Items(light_list)) {
      glEnable(GL_TEXTURE_2D);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      Pass(*light, 1.02f, {0, 0, 0}, 0.4f);
    }
    const float grey = 96.0f / 255.0f * 0.5f;
    for (const auto& light : Items(light_list)) {
      glEnable(GL_TEXTURE_2D);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glBegin(GL_TRIANGLES);
      for (const TLightGeometry& p : light->geometry) {
        Piece(p, 0.9995f, {grey, grey, grey}, 0.8f);
        Piece(p, 0.9995f, light->color, 0.5f);
      }
      glEnd();
    }
    for (const auto& light : Items(light_list)) {
      glDisable(GL_TEXTURE_2D);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      const auto& c = light->color;
      Pass(*light, 1.0f, {c[0] * 0.2f, c[1] * 0.2f, c[2] * 0.2f}, 0.1f);
    }
    glPopAttrib();
  }

private:
  static void Pass(const TLightSource& light, float texscale, std::array<float, 3> c, float alpha) {
    glBegin(GL_TRIANGLES);
    for (const TLightGeometry& p : light.geometry) Piece(p, texscale, c, alpha);
    glEnd();
  }
  static void Piece(const TLightGeometry& p, float texscale, std::array<float, 3> c, float alpha) {
    const float k = 1.0f / texscale;
    glTexCoord2f(p.uc, p.vc);
    glColor4f(c[0], c[1], c[2], alpha);
    glVertex2d(p.xc, p.yc);
    glTexCoord2f(p.uc + p.u0 * k, p.vc + p.v0 * k);
    glColor4f(c[0], c[1], c[2], p.alpha0 * alpha);
    glVertex2d(p.x0, p.y0);
    glTexCoord2f(p.uc + p.u1 * k, p.vc + p.v1 * k);
    glColor4f(c[0], c[1], c[2], p.alpha1 * alpha);
    glVertex2d(p.x1, p.y1);
  }

  GLuint texture_ = 0;
};

// Images and rectangles as immediate-mode OpenGL quads, one glBegin each, the
// way the layer drew them before it batched them: the reference picture.
class ImmediateQuads {
public:
  ~ImmediateQuads() {
    for (const auto& [image, texture] : textures_) glDeleteTextures(1, &texture);
  }

  struct Placement {
    float x, y, rotation, sx, sy;
    std::array<float, 3> color;
    float alpha;
    int blend;
  };

  void Image(const ::Image& image, int frame, const Placement& p) {
    const float tw = static_cast<float>(image.TextureWidth());
    const float th = static_cast<float>(image.TextureHeight());
    const float cx = static_cast<float>(image.CellX(frame));
    const float cy = static_cast<float>(image.CellY(frame));
    const float cw = static_cast<float>(image.CellWidth());
    const float ch = static_cast<float>(image.CellHeight());
    glBindTexture(GL_TEXTURE_2D, TextureOf(image));
    glEnable(GL_TEXTURE_2D);
    Quad(p, -image.HandleX(), -image.HandleY(), cw - image.HandleX(), ch - image.HandleY(),
         {cx / tw, cy / th, (cx + cw) / tw, (cy + ch) / th});
  }

  void Rect(float w, float h, const Placement& p) {
    glDisable(GL_TEXTURE_2D);
    Quad(p, 0, 0, w, h, {0, 0, 0, 0});
  }

private:
  GLuint TextureOf(const ::Image& image) {
    auto [it, added] = textures_.try_emplace(&image, 0);
    if (!added) return it->second;
    const int tw = image.TextureWidth(), w = image.Width();
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(tw) * image.TextureHeight() * 4, 0);
    for (int row = 0; row < image.Height(); ++row) {
      std::copy_n(image.Pixels().begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                  padded.begin() + static_cast<std::ptrdiff_t>(row) * tw * 4);
    }
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, image.TextureHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, padded.data());
    return it->second;
  }

  static void Quad(const Placement& p, float left, float top, float right, float bottom,
                   std::array<float, 4> uv) {
    if (p.blend == kBlendSolid) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, p.blend == kBlendLight ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    const double radians = p.rotation * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float ax = c * p.sx, ay = s * p.sx, bx = s * p.sy, by = c * p.sy;
    auto vertex = [&](float px, float py, float u, float v) {
      glTexCoord2f(u, v);
      glVertex2f(p.x + px * ax - py * bx, p.y + px * ay + py * by);
    };
    glColor4f(p.color[0] / 255.0f, p.color[1] / 255.0f, p.color[2] / 255.0f, p.alpha);
    glBegin(GL_QUADS);
    vertex(left, top, uv[0], uv[1]);
    vertex(right, top, uv[2], uv[1]);
    vertex(right, bottom, uv[2], uv[3]);
    vertex(left, bottom, uv[0], uv[3]);
    glEnd();
  }

  std::map<const ::Image*, GLuint> textures_;
};

// A clean world drawing into the test window.
void ResetWorldInWindow() {
  ResetWorld();
  SetGraphics(&TestWindow().graphics());
}

class FrameIdentity : public CleanWorld {
protected:
  void SetUp() override { SetGraphics(&TestWindow().graphics()); }

  // Overlapping lights of the game's colours, cut by figure-sized obstacles.
  static void FightLights() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> px(48, 975), py(48, 591);
    std::uniform_int_distribution<int> pr(8, 16);
    for (int i = 0; i < 14; ++i) {
      TLightObstacle::New()->Init(static_cast<int>(px(rng)), static_cast<int>(py(rng)), pr(rng),
                                  nullptr, 0);
    }
    const Color colours[] = {{255, 128, 0}, {0, 255, 255}, {128, 255, 0}, {255, 32, 0}};
    for (int i = 0; i < 13; ++i) {
      TLightSource& light = TLightSource::New()->Init(i == 0 ? 30.0f : 150.0f, colours[i % 4]);
      light.x = px(rng);
      light.y = py(rng);
    }
    TLightSource::UpdateAll();
  }
};

TEST_F(FrameIdentity, LightPassesAsTriangleArraysMatchImmediateMode) {
  SetLightMap(PatternedLightMap());
  FightLights();

  ClearScreen(70, 60, 50);
  {
    ImmediateLightPasses reference(*light_map);
    reference.DrawAll();
  }
  const auto want = ReadScreen();
  ClearScreen(70, 60, 50);
  TLightSource::DrawAll();
  EXPECT_TRUE(SameFrame(want, ReadScreen()));
}

// A fight with lights, figures, particles and the HUD; frames without update
// ticks, so two frames at the same time show the same.
void StartBusyGame() {
  ResetWorldInWindow();
  SeedRnd(3);
  StartUp(VENDRAL_GFX_DIR);
  StartGame(10000);
  game_time = 1000;
  for (int i = 0; i < 6; ++i) {
    TProjectile::New()->Init(*spells[i % 5]->action, player, player->posx, player->posy,
                             60.0f * static_cast<float>(i), 12, 5.0f, color_attack);
  }
  for (int i = 0; i < 200; ++i) {
    EmitParticle(static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)), 0, 0,
                 static_cast<float>(Rnd(0.5, 1.0)), color_freeze, 100000, 1.0f);
  }
}

// The first frame draws the map and the ambient pass and keeps them; the
// second shows the kept picture. Both must show the same.
TEST_F(FrameIdentity, KeptStaticLayerShowsWhatDrawingItShows) {
  struct Case {
    const char* name;
    bool fight;
  };
  for (const Case c : {Case{"menu", false}, Case{"fight", true}}) {
    SCOPED_TRACE(c.name);
    if (c.fight) {
      StartBusyGame();
    } else {
      ResetWorldInWindow();
      StartUp(VENDRAL_GFX_DIR);
    }
    ClearScreen(0, 0, 0);
    RunFrame(MouseAt(1000, 420, 300), 0);  // images new to the layer: drawn and kept
    const auto drawn = ReadScreen();
    ClearScreen(0, 0, 0);
    RunFrame(MouseAt(1000, 420, 300), 0);
    EXPECT_TRUE(SameFrame(drawn, ReadScreen()));
  }
}

// The scene is drawn above the HUD strip only, the strip hiding the rest:
// with lights, particles and the cursor reaching under the strip, frames
// show exactly what drawing everything shows, the static layer's first
// frame (drawn and kept) and second (the kept copy), in a window of the
// picture's size and in scaled ones (one where the strip's edge falls inside
// a row of pixels).
TEST_F(FrameIdentity, SceneClippedAboveTheHudShowsWhatDrawingItAllShows) {
  StartBusyGame();
  ASSERT_TRUE(HudHidesStrip());
  const Color colours[] = {{255, 128, 0}, {0, 255, 255}, {128, 255, 0}};
  for (int i = 0; i < 3; ++i) {
    TLightSource& light = TLightSource::New()->Init(150.0f, colours[i]);
    light.x = 200.0f + 300.0f * static_cast<float>(i);
    light.y = 560.0f + 20.0f * static_cast<float>(i);
  }
  for (int i = 0; i < 60; ++i) {
    EmitParticle(static_cast<float>(Rnd(0, 1024)), static_cast<float>(Rnd(600, 680)), 0, 0,
                 static_cast<float>(Rnd(0.5, 1.0)), color_attack, 100000, 1.0f);
  }
  const FrameInput mouse = MouseAt(1000, 512, 632);
  TLightSource::UpdateAll();
  bool under_strip = false;
  for (const auto& light : Items(light_list)) {
    for (const TLightGeometry& p : light->geometry) under_strip |= std::max(p.y0, p.y1) > 700;
  }
  ASSERT_TRUE(under_strip) << "no light reaches under the strip";

  GLGraphics& layer = dynamic_cast<GLGraphics&>(TestWindow().graphics());
  // Two frames: the static layer drawn and kept, then drawn back.
  auto frames = [&](bool clip) {
    GLGraphics::Shortcuts shortcuts;
    shortcuts.clip = clip;
    layer.UseShortcuts(shortcuts);
    layer.KeepWindow(0);  // in place of the static layer, which is drawn anew
    std::vector<std::vector<std::uint8_t>> shown;
    for (int i = 0; i < 2; ++i) {
      ClearScreen(0, 0, 0);
      RunFrame(mouse, 0);
      shown.push_back(ReadScreen());
    }
    return shown;
  };
  struct Case {
    const char* name;
    int drawable_w, drawable_h;
  };
  for (const Case c :
       {Case{"picture's size", 1024, 768}, Case{"scaled, edge inside a row", 1000, 700},
        Case{"half size", 1024, 384}}) {
    SCOPED_TRACE(c.name);
    layer.FitToDrawable(c.drawable_w, c.drawable_h);
    const auto everything = frames(false);
    const auto clipped = frames(true);
    EXPECT_TRUE(SameFrame(everything[0], clipped[0])) << "drawn";
    EXPECT_TRUE(SameFrame(everything[1], clipped[1])) << "kept";
  }
  layer.FitToDrawable(1024, 768);
  layer.UseShortcuts({});
}

// Images drawn texel on pixel take nearest filtering, with alpha-0 fragments
// skipped: the same pixels as linear filtering with every fragment blended
// (the sub-image call with the same rectangle draws that way).
TEST_F(FrameIdentity, OneToOneImagesMatchLinearFiltering) {
  ResetWorldInWindow();
  StartUp(VENDRAL_GFX_DIR);
  Graphics& g = gfx();
  struct Blit {
    const Image* image;
    float x, y;
    int frame, blend;
  };
  const Blit blits[] = {
      {img_map.get(), 0, 0, 0, kBlendSolid},        {img_hud.get(), 0, 640, 0, kBlendAlpha},
      {img_button.get(), 256, 96, 0, kBlendAlpha},  {img_icons.get(), 512, 670, 3, kBlendAlpha},
      {img_cursor.get(), 611, 333, 0, kBlendAlpha}, {img_flare.get(), 300, 200, 0, kBlendLight},
  };
  auto draw = [&](bool one_to_one) {
    ClearScreen(30, 40, 50);
    for (const Blit& b : blits) {
      g.SetBlend(b.blend);
      g.SetColor(255, 200, 150);
      g.SetAlpha(0.75f);
      if (one_to_one) {
        g.DrawImage(*b.image, b.x, b.y, b.frame);
        continue;
      }
      g.DrawRect(0, 0, 0, 0);  // puts the blend mode in force
      glDisable(GL_ALPHA_TEST);
      const float w = static_cast<float>(b.image->CellWidth());
      const float h = static_cast<float>(b.image->CellHeight());
      g.DrawImageRect(*b.image, b.x, b.y, w, h, 0, 0, w, h, b.image->HandleX(), b.image->HandleY(),
                      b.frame);
      if (b.blend != kBlendSolid) glEnable(GL_ALPHA_TEST);
    }
    g.SetColor(255, 255, 255);
    g.SetAlpha(1);
    return ReadScreen();
  };
  const auto linear = draw(false);
  EXPECT_TRUE(SameFrame(linear, draw(true)));
}

// Draws to compare: images and rectangles, rotated, scaled, stretched and
// sub-pixel placed, in runs of eight with the same image and blend mode (as
// particles and glyphs come), between changes of texture and blend.
struct QuadDraw {
  const Image* image;  // none: a rectangle
  int frame;
  ImmediateQuads::Placement at;
};

std::vector<QuadDraw> MixedQuads(std::vector<const Image*> images) {
  std::vector<QuadDraw> draws;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> px(0, 1000), py(0, 740), turn(0, 360), grow(0.3f, 2.5f);
  const int blends[] = {kBlendLight, kBlendAlpha, kBlendSolid};
  const auto kinds = static_cast<int>(images.size());
  for (int i = 0; i < 240; ++i) {
    const Image* image = images[i / 8 % kinds];
    const int frame = image ? i % image->Frames() : 0;
    const float rotation = i % 3 == 0 ? 0.0f : turn(rng);
    const float scale = i % 5 == 0 ? 1.0f : grow(rng);
    draws.push_back({image,
                     frame,
                     {px(rng),
                      py(rng),
                      rotation,
                      scale,
                      i % 7 == 0 ? scale * 0.5f : scale,
                      {255.0f, static_cast<float>(i * 37 % 256), static_cast<float>(i * 91 % 256)},
                      0.2f + static_cast<float>(i % 9) * 0.1f,
                      blends[i / 24 % 3]}});
  }
  return draws;
}

// The draws one quad at a time in immediate mode, then through the layer;
// how the two pictures differ.
FrameDiff BatchedAgainstOneByOne(const std::vector<QuadDraw>& draws) {
  constexpr float kRectW = 23.5f, kRectH = 9.25f;
  ClearScreen(40, 30, 20);
  {
    ImmediateQuads reference;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glDisable(GL_ALPHA_TEST);  // every fragment blended, none skipped
    for (const QuadDraw& d : draws) {
      if (d.image) {
        reference.Image(*d.image, d.frame, d.at);
      } else {
        reference.Rect(kRectW, kRectH, d.at);
      }
    }
    glPopAttrib();
  }
  const auto want = ReadScreen();

  ClearScreen(40, 30, 20);
  Graphics& g = gfx();
  for (const QuadDraw& d : draws) {
    g.SetBlend(d.at.blend);
    g.SetColor(d.at.color[0], d.at.color[1], d.at.color[2]);
    g.SetAlpha(d.at.alpha);
    g.SetRotation(d.at.rotation);
    g.SetScale(d.at.sx, d.at.sy);
    if (d.image) {
      g.DrawImage(*d.image, d.at.x, d.at.y, d.frame);
    } else {
      g.DrawRect(d.at.x, d.at.y, kRectW, kRectH);
    }
  }
  g.SetRotation(0);
  g.SetScale(1, 1);
  g.SetColor(255, 255, 255);
  g.SetAlpha(1);
  return Compare(want, ReadScreen());
}

// The layer gathers images and rectangles into batches. Particles (the flare)
// and rectangles show exactly the pixels of quads drawn one by one. Other
// images may differ where a texture coordinate falls on a texel boundary and
// the renderer, interpolating it across a longer draw, rounds the other way:
// one level at most, on a handful of pixels in a whole window of draws.
TEST_F(FrameIdentity, BatchedQuadsMatchQuadsDrawnOneByOne) {
  ResetWorldInWindow();
  StartUp(VENDRAL_GFX_DIR);
  struct Case {
    const char* name;
    std::vector<const Image*> images;
    std::size_t pixels;  // that may differ, by one level
  };
  constexpr std::size_t kTexelBoundaryPixels = 40;  // of 786,432; 3 seen
  const Case cases[] = {
      {"particles and rectangles", {img_flare.get(), nullptr}, 0},
      {"figures, rims, icons, button",
       {img_figures.get(), img_figures_overlay.get(), img_icons.get(), img_button.get(), nullptr},
       kTexelBoundaryPixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameDiff d = BatchedAgainstOneByOne(MixedQuads(c.images));
    EXPECT_LE(d.pixels, c.pixels);
    EXPECT_LE(d.most, c.pixels == 0 ? 0 : 1);
  }
}

}  // namespace
