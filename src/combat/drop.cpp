#include "combat/drop.h"

#include "core/assets.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/vec2.h"
#include "core/world.h"
#include "figures/figure.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {
constexpr double kReach = 8.0;  // beyond the player's radius
}  // namespace

TDrop& TDrop::Init(int posx_, int posy_, int typ_, int count_) {
  posx = posx_;
  posy = posy_;
  typ = typ_;
  count = count_;
  color = drop_colors[static_cast<std::size_t>(typ)];
  // The list shares ownership, so the drop must come from New; shared_from_this throws on an
  // object that no shared_ptr owns.
  drop_list.Add(shared_from_this());
  return *this;
}

void TDrop::UpdateAll() {
  drop_list.ForEach([](TDrop& d) { d.Update(); });
}

// The glow goes on up to and including the tick of the pickup.
int TDrop::Update() {
  const auto keep = shared_from_this();  // a pickup takes it out of drop_list
  // The difference in float, as the positions are; its length in double.
  const Vec2d to_player{player->posx - posx, player->posy - posy};
  const double d = to_player.Length();
  const double scale = Rnd(2.4, 4.0);
  EmitParticle(static_cast<float>(posx), static_cast<float>(posy), 0, 0, static_cast<float>(scale),
               *color, 50, 0.2f);
  if (d <= player->radius + kReach) {
    player->itemcount[static_cast<std::size_t>(typ)] += count;
    PlaySoundAt(Sfx::kPickup, static_cast<float>(posx), static_cast<float>(posy));
    drop_list.Remove(this);
  }
  return 0;
}

void TDrop::DrawAll() {
  drop_list.ForEach([](TDrop& d) { d.Draw(); });
}

int TDrop::Draw() {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(static_cast<float>((*color)[0]), static_cast<float>((*color)[1]),
             static_cast<float>((*color)[2]));
  if (img_drop) g.DrawImage(*img_drop, static_cast<float>(posx), static_cast<float>(posy), 0);
  return 0;
}
