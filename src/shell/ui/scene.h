#pragma once

#include <cstdint>

#include "shell/game/session.h"

// Everything of the game: map, lights, drops, figures, particles,
// projectiles, the screen's edge cues and the HUD.
void DrawFight();

// The name the drawing layer keeps the fight's last picture under; the map's
// own kept picture is named by its images' ids, which never come near it.
inline constexpr std::uint64_t kFightPictureKey = ~std::uint64_t{0};
// Draws the fight as it stands and keeps the picture for the end screen;
// called in the frame that decides the game, before the game is discarded.
// Where the drawing layer keeps no picture (or the window changed size
// since), the end screen shows the scene as always.
void KeepFightPicture();

// What a shown frame of a game adds to the rules: the fight's cues after
// the ticks and its last picture kept when it ends.
class FightPresentation : public RulePresentation {
public:
  void AfterTicks() override;
  void BeforeGameEnds() override;
};
