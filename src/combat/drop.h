#pragma once

#include <memory>

#include "core/color.h"

// A pickup left where a computer figure died: `count` items of kind `typ`
// for the player, who collects it by walking within 8 px of its centre. It
// glows in its kind's colour until then.
class TDrop : public std::enable_shared_from_this<TDrop> {
public:
  int posx = 0, posy = 0;
  int typ = 0;  // 0 healing, 1 mana, 2 cleanse items: index into itemcount
  const Color* color = nullptr;
  int count = 0;

  static std::shared_ptr<TDrop> New() { return std::make_shared<TDrop>(); }
  // Joins drop_list; `typ` must be 0, 1 or 2.
  TDrop& Init(int posx, int posy, int typ, int count);

  static void UpdateAll();
  // Glows, and gives its items to the player when close enough. Needs a
  // player: drop_list is empty whenever there is none.
  int Update();
  static void DrawAll();
  int Draw();
};
