#pragma once

#include <memory>
#include <vector>

#include "shell/tables.h"

class TFigureAI;

// Keeps a group of minions alive around a point of the map.
class TFigSpawnpoint : public std::enable_shared_from_this<TFigSpawnpoint> {
public:
  int posx = 0;
  int posy = 0;
  int radius = 0;
  int count = 0;  // live figures, and the slot for the next one
  int maxcount = 0;
  std::vector<std::shared_ptr<TFigureAI>> spawns;
  int nexttime = 0;
  int skin = 0;
  FigureSettings settings{};

  static std::shared_ptr<TFigSpawnpoint> New() { return std::make_shared<TFigSpawnpoint>(); }
  TFigSpawnpoint& Init(int skin, const FigureSettings& settings, int x, int y, int radius,
                       int maxcount);
  static void SpawnAll(int immediate);
  int Spawn(int immediate);
};
