#pragma once

#include <array>
#include <memory>

#include "core/tables.h"

class TLightObstacle;

enum Buff : int { kBuffNone = 0, kBuffFrozen = 1, kBuffWeakened = 2 };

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
  float speed = 2.0f;  // kept from the settings; movement uses a fixed step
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
  std::array<int, 3> itemcount{};  // healing, mana and cleanse items

  // Creates a plain figure and appends it to figure_list.
  static std::shared_ptr<TFigure> New();
  // Takes the resources from `settings` (full), places the figure unclamped
  // and gives it its shadow-casting obstacle. Returns 0.
  int Init(int skin, const FigureSettings& settings, int x, int y);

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

private:
  void Step(int dx, int dy, int relative);
  void EmitStatusParticle(const Color& color) const;
};
