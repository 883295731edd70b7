#include "minds/figure_human.h"

#include "combat/spell.h"
#include "core/assists.h"
#include "core/mathx.h"
#include "core/sound.h"
#include "core/world.h"

namespace {
// Whether the press cast anything is remembered: a press that casts nothing
// in any tick of its frame is answered with a soft "no".
void CastAsked(TSpell& spell, TFigure& figure) {
  const bool cast = spell.Avail(figure) != 0;
  spell.Cast(figure);
  NoteCastAttempt(cast);
}
}  // namespace

// With the assist, freeze and weakness end by themselves: the tick after
// they have lasted the chosen seconds the player moves freely again.
void TFigureHuman::WearOffStatus() {
  if (buff == kBuffNone) return;
  buff_ticks += 1;
  if (assists.status_wears_off_s > 0 && buff_ticks > assists.status_wears_off_s * kTicksPerSecond)
    SetBuff(kBuffNone);
}

std::shared_ptr<TFigureHuman> TFigureHuman::New() {
  auto figure = std::make_shared<TFigureHuman>(Key{});
  figure_list.Add(figure);
  return figure;
}

// The input flags are the frame's: every tick of a frame sees the same click
// and keys, and a cast empties the energy, so one press casts at most once
// per tick and again only once the energy has come back.
int TFigureHuman::Update() {
  TFigure::Update();
  WearOffStatus();
  // Even a frozen figure turns to the pointer.
  rotation = static_cast<float>(ATan2(mouse_y - posy, mouse_x - posx));
  Move(key_w != 0, key_s != 0, key_a != 0, key_d != 0, control_mode);
  if (mouse_hit) CastAsked(*spells[selected_spell], *this);
  for (int i = 0; i < kSpellCount; ++i) {
    if (spell_key_hits[i]) CastAsked(*spells[i], *this);
  }
  return 0;
}
