#pragma once

// Creates the eight spells of the tables (core/tables.h) with their actions,
// in the game's order.
void BuildSpells();
