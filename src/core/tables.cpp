/*
 * Defines the shared name tables and the spell pointers, which stay null until the spells are
 * built.
 */
#include "core/tables.h"

#include "platform/language.h"

const std::array<std::string, 3> difficulty_names{N_("leicht"), N_("mittel"), N_("schwer")};
const std::array<std::string, 2> control_mode_names{N_("absolut"), N_("relativ")};
// Must keep the order of spell_key_codes: index 5 is "E" here and kKeyE there.
const std::array<std::string, 8> spell_key_labels{"1", "2", "3", "4", "5", "E", "R", "F"};

std::shared_ptr<TSpell> spell_attack;
std::shared_ptr<TSpell> spell_heavy;
std::shared_ptr<TSpell> spell_bomb;
std::shared_ptr<TSpell> spell_freeze;
std::shared_ptr<TSpell> spell_weaken;
std::shared_ptr<TSpell> spell_heal;
std::shared_ptr<TSpell> spell_manareg;
std::shared_ptr<TSpell> spell_debuff;
std::array<std::shared_ptr<TSpell>, 8> spells;
