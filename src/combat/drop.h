#pragma once

#include <memory>

#include "core/color.h"

// A pickup left where a computer figure died: `count` items of kind `typ`
// for the player.
class TDrop : public std::enable_shared_from_this<TDrop> {
public:
  int posx = 0, posy = 0;
  int typ = 0;
  const Color* color = nullptr;
  int count = 0;

  static std::shared_ptr<TDrop> New() { return std::make_shared<TDrop>(); }
  TDrop& Init(int posx, int posy, int typ, int count);

  static void UpdateAll();
  int Update();
  static void DrawAll();
  int Draw();
};
