#pragma once

#include <cstdint>

// The assists a game was started with: each makes the game easier in one
// way, and all of them off is the game as it always was. They are part of a
// game's start, so a replay keeps them and plays back with them.
struct Assists {
  // Freeze and weakness on the player end by themselves after this many
  // seconds (0: they last until cleansed).
  int status_wears_off_s = 0;
  // Heal, mana and cleanse can be used whatever the energy gauge shows.
  bool items_without_energy = false;
  // The whole game runs at this share of its speed, ticks and clocks alike.
  int speed_percent = 100;
  // A projectile that touches a raised part of the map (a pillar, a rock, a
  // wall) ends there with its impact.
  bool pillars_stop_bolts = false;

  bool Any() const {
    return status_wears_off_s != 0 || items_without_energy || speed_percent != 100 ||
           pillars_stop_bolts;
  }
  bool operator==(const Assists&) const = default;
};

// The choices each assist offers, in the order the options step through them.
inline constexpr int kWearOffChoices[] = {0, 10, 5};
inline constexpr int kSpeedChoices[] = {100, 80, 60};
bool ValidAssists(const Assists& a);

// The assists of the game being played (or the last one played).
extern Assists assists;

// Whether the raised part of the map (the light map's opaque pixels) covers
// the point; false off the map or without one.
bool RaisedAt(float x, float y);
