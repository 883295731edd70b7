#pragma once

#include <array>
#include <climits>
#include <memory>

#include "core/tables.h"
#include "core/vec2.h"

class TLightObstacle;

enum Buff : int { kBuffNone = 0, kBuffFrozen = 1, kBuffWeakened = 2 };

// How a figure shows what happens to it, beyond its rule state: when it was
// last hurt and from where, and the loss its health bar still shows before it
// shrinks. Presentation only: no rule reads it, and the game's rule state (a
// replay's checks included) leaves it out. Times are game_time.
struct TFigureLook {
  static constexpr int kNever = INT_MIN / 2;
  int hurt_at = kNever;
  // Unit vector from the figure towards where the latest strike came from
  // (set by whatever strikes it, before the strike takes effect); (0, 0)
  // when no side is known.
  Vec2f struck_from{};
  Vec2f hurt_from{};  // struck_from as it was at the latest hurt
  // The health the bar's lost part reaches up to, from `lost_at` on.
  int lost_from = 0;
  int lost_at = kNever;
  // The player's low-health warning: when it last sounded.
  int warned_at = kNever;

  // Notes damage taken at `now`; `before` is the health before it.
  void Hurt(int before, int now);
  // The top of the bar's lost part at `now` for a figure at `health`: held a
  // moment, then shrinking to `health`.
  int LostTop(int health, int now) const;
  // The white flash of a hurt figure, 1 when just hurt, down to 0.
  float Flash(int now) const;
};

// Every combatant on the map: position, facing, the three resources with
// their regeneration, the status effect, item charges and the obstacle that
// casts its shadow. A figure joins figure_list when it is created.
class TFigure : public std::enable_shared_from_this<TFigure> {
protected:
  // Only the New factories make figures, so every figure is in figure_list.
  struct Key {
    explicit Key() = default;
  };

public:
  explicit TFigure(Key) {}
  virtual ~TFigure() = default;

  int skin = 0;  // cell of the figure images: 0 player, 1 minion, 2 boss
  float radius = 8.0f;
  float posx = 0;
  float posy = 0;
  float rotation = 0;  // facing in degrees, 0 along +x, 90 down
  std::shared_ptr<TLightObstacle> obstacle;
  int health = 0;
  int healthmax = 0;
  int healthreg = 0;  // per update tick, like the other two rates
  int mana = 0;
  int manamax = 0;
  int manareg = 0;
  int energy = 0;  // emptied by every cast: the cast cool-down
  int energymax = 0;
  int energyreg = 0;
  int buff = kBuffNone;
  // Update ticks since the status was last set: what wears it off the
  // player with the assist (the player's control counts them).
  int buff_ticks = 0;
  std::array<int, 3> itemcount{};  // healing, mana and cleanse items

  TFigureLook look;  // presentation only, see TFigureLook

  Vec2f Position() const { return {posx, posy}; }

  // Creates a plain figure and appends it to figure_list.
  static std::shared_ptr<TFigure> New();
  // Takes the resources from `settings` (full), places the figure unclamped
  // and gives it its shadow-casting obstacle. Returns 0.
  int Init(int skin, const FigureSettings& settings, int x, int y);

  // Gives the figure a status, which lasts from this tick on.
  void SetBuff(int status) {
    buff = status;
    buff_ticks = 0;
  }

  static void UpdateAll();
  // Regeneration, once per update tick.
  virtual int Update();
  // One step of at most a pixel; the flags are 0 or 1, `relative` non-zero
  // steers relative to the facing. Returns 0.
  int Move(int forward, int backward, int left, int right, int relative);

  // All figures, then all their UI, then the obstacles' rim lights.
  static void DrawAll();
  virtual int Draw();
  virtual int DrawUI();

protected:
  // The health bar above the figure (computer figures draw it as their UI).
  // Below full health it lies on a dark track as long as a full bar, and
  // what a hit took stays lit a moment before it shrinks away.
  void DrawHealthBar() const;

private:
  void Step(int dx, int dy, int relative);
  bool ComesTooClose(float cx, float cy, const TFigure& g) const;
  void EmitStatusParticle(const Color& color) const;
  // The status and hurt cues over the figure's image.
  void DrawCues() const;
};
