#pragma once

#include <array>
#include <memory>

#include "shell/tables.h"

class TLightObstacle;

// Every combatant on the map: position, facing, the three resources with
// their regeneration, the status effect, item charges and the obstacle that
// casts its shadow. A figure joins figure_list when it is created.
class TFigure : public std::enable_shared_from_this<TFigure> {
public:
  virtual ~TFigure() = default;

  int skin = 0;
  float radius = 8.0f;
  float posx = 0;
  float posy = 0;
  float rotation = 0;  // facing in degrees
  float speed = 2.0f;
  std::shared_ptr<TLightObstacle> obstacle;
  int health = 0;
  int healthmax = 0;
  int healthreg = 0;
  int mana = 0;
  int manamax = 0;
  int manareg = 0;
  int energy = 0;
  int energymax = 0;
  int energyreg = 0;
  int buff = 0;  // 0 none, 1 frozen, 2 weakened
  std::array<int, 3> itemcount{};

  // Creates a plain figure and appends it to figure_list.
  static std::shared_ptr<TFigure> New();
  int Init(int skin, const FigureSettings& settings, int x, int y);

  static void UpdateAll();
  virtual int Update();
  int Move(int forward, int backward, int left, int right, int relative);

  static void DrawAll();
  virtual int Draw();
  virtual int DrawUI();

protected:
  TFigure() = default;
  // Appends a newly made figure of any class to figure_list.
  template <class T>
  static std::shared_ptr<T> Register(std::shared_ptr<T> figure);
};

enum Buff : int { kBuffNone = 0, kBuffFrozen = 1, kBuffWeakened = 2 };
