#pragma once

#include <memory>
#include <vector>

#include "core/tables.h"

class TFigureAI;

// Keeps a group of minions alive around a point of the map: fills it at the
// start of a game and, after losses, refills it one figure at a time on a
// timer of game_time. Spawn points are not drawn.
class TFigSpawnpoint : public std::enable_shared_from_this<TFigSpawnpoint> {
public:
  int posx = 0;
  int posy = 0;
  int radius = 0;  // of the disc new figures appear in
  int count = 0;   // live figures, and the slot of spawns for the next one
  int maxcount = 0;
  // The group; a slot keeps its figure after death until it is overwritten.
  std::vector<std::shared_ptr<TFigureAI>> spawns;
  int nexttime = 0;  // game_time from which the next figure may appear
  int skin = 0;
  FigureSettings settings{};

  // From a full or wiped-out group to its next figure, in ms of game_time.
  static constexpr int kRefillDelay = 30000;
  // Between the figures of a refill.
  static constexpr int kSpawnInterval = 2000;
  // Occupied candidates in a row after which a call gives up and leaves the
  // rest to the next call, so that a crowded disc cannot hang the frame.
  static constexpr int kMaxCandidates = 1000;

  static std::shared_ptr<TFigSpawnpoint> New() { return std::make_shared<TFigSpawnpoint>(); }
  TFigSpawnpoint& Init(int skin, const FigureSettings& settings, int x, int y, int radius,
                       int maxcount);
  static void SpawnAll(int immediate);
  // Tops the group up: all at once when `immediate` is non-zero, else as far
  // as the timer allows. Returns 0.
  int Spawn(int immediate);

private:
  bool IsFree(int x, int y) const;
  void SpawnAt(int x, int y);
};
