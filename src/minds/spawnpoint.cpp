#include "minds/spawnpoint.h"

#include "core/mathx.h"
#include "core/vec2.h"
#include "core/world.h"
#include "minds/figure_ai.h"
#include "platform/random.h"

TFigSpawnpoint& TFigSpawnpoint::Init(int skin_, const FigureSettings& settings_, int x, int y,
                                     int radius_, int maxcount_) {
  skin = skin_;
  settings = settings_;
  posx = x;
  posy = y;
  radius = radius_;
  maxcount = maxcount_;
  spawns.assign(static_cast<std::size_t>(maxcount), nullptr);
  spawnpoint_list.Add(shared_from_this());
  return *this;
}

void TFigSpawnpoint::SpawnAll(int immediate) {
  spawnpoint_list.ForEach([immediate](TFigSpawnpoint& s) { s.Spawn(immediate); });
}

// While the group is complete every call pushes the timer on, so the refill
// delay counts from the last frame the group was whole. After losses one
// figure follows another every 2000 ms of the schedule; figures that are
// overdue after a slow frame all come in the same call.
int TFigSpawnpoint::Spawn(int immediate) {
  int occupied = 0;
  while (count < maxcount) {
    if (immediate == 0 && nexttime > game_time) return 0;
    if (occupied == kMaxCandidates) return 0;
    // A uniform distance, so new figures cluster towards the centre.
    const int a = Rand(0, 359);
    const int d = Rand(0, radius);
    const int x = Trunc(posx + Cos(a) * d);
    const int y = Trunc(posy + Sin(a) * d);
    if (IsFree(x, y)) {
      SpawnAt(x, y);
      occupied = 0;
    } else {
      ++occupied;
    }
  }
  nexttime = game_time + kRefillDelay;
  return 0;
}

// Free means at least twice the other figure's radius from its centre, in
// whole pixels; the new figure's own size does not count.
bool TFigSpawnpoint::IsFree(int x, int y) const {
  return !figure_list.FindFirst([&](const TFigure& g) {
    const Vec2i d{Trunc(x - g.posx), Trunc(y - g.posy)};
    return Trunc(d.Length()) < 2 * g.radius;
  });
}

void TFigSpawnpoint::SpawnAt(int x, int y) {
  auto figure = TFigureAI::New();
  figure->Init(skin, settings, x, y);
  figure->rotation = static_cast<float>(Rand(0, 359));
  figure->spawnpoint = weak_from_this();
  spawns[static_cast<std::size_t>(count)] = std::move(figure);
  nexttime += kSpawnInterval;
  ++count;
}
