#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/color.h"
#include "platform/input.h"

class TSpell;

// The game's fixed tables, read by every part of the game. The plain values
// are constants; the spells are built once at start-up by BuildSpells
// (combat/spells.h).

inline constexpr std::array<float, 3> shadow_color{0.0f, 0.0f, 0.0f};
inline constexpr std::array<int, 3> difficulty_values{10000, 1000, 100};
extern const std::array<std::string, 3> difficulty_names;
extern const std::array<std::string, 2> control_mode_names;

// Figure settings: radius, speed × 100, healthmax, healthreg, manamax,
// manareg, energymax, energyreg, and the three item counts.
using FigureSettings = std::array<int, 11>;
inline constexpr FigureSettings player_settings{8,       200,   1000000, 100, 1000000, 500,
                                                1000000, 10000, 5,       5,   5};
inline constexpr FigureSettings minion_settings{10,      200,  50000, 100, 1000000, 500,
                                                1000000, 5000, 1,     2,   3};
inline constexpr FigureSettings boss_settings{16,      200,   3000000, 100, 1000000, 500,
                                              1000000, 10000, 5,       10,  20};

inline constexpr Color color_grey{96, 96, 96};
inline constexpr Color color_attack{255, 128, 0};
inline constexpr Color color_heavy{255, 0, 32};
inline constexpr Color color_bomb{255, 32, 0};
inline constexpr Color color_freeze{0, 204, 255};
inline constexpr Color color_weaken{128, 255, 0};
inline constexpr Color color_heal{0, 255, 0};
inline constexpr Color color_manareg{0, 96, 255};
inline constexpr Color color_debuff{255, 255, 0};
inline constexpr Color color_cursor{0, 255, 255};
// Indexed by a drop's kind; refers to the tables above, not to copies.
inline constexpr std::array<const Color*, 3> drop_colors{&color_heal, &color_manareg,
                                                         &color_debuff};

extern std::shared_ptr<TSpell> spell_attack;
extern std::shared_ptr<TSpell> spell_heavy;
extern std::shared_ptr<TSpell> spell_bomb;
extern std::shared_ptr<TSpell> spell_freeze;
extern std::shared_ptr<TSpell> spell_weaken;
extern std::shared_ptr<TSpell> spell_heal;
extern std::shared_ptr<TSpell> spell_manareg;
extern std::shared_ptr<TSpell> spell_debuff;
// In HUD-slot and hotkey order.
extern std::array<std::shared_ptr<TSpell>, 8> spells;
inline constexpr std::array<int, 8> spell_key_codes{kKey1, kKey2, kKey3, kKey4,
                                                    kKey5, kKeyE, kKeyR, kKeyF};
extern const std::array<std::string, 8> spell_key_labels;
