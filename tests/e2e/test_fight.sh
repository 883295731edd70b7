#!/usr/bin/env bash
# A game started from the menu shows the minions of the three spawn points
# and the boss; Escape discards the game and the map is empty again.
#
# Every check waits for the screen to show what it expects (with a generous
# timeout), so a busy machine only makes the test slower.
#
# Usage: test_fight.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_open_game
start=(256 384 512 64)

e2e_mouse_move "$window" 60 60
e2e_wait_settled "$shots/menu.png" "$window" 100 80 880 500
e2e_mouse_move "$window" 512 416
e2e_wait_settled "$shots/hover.png" "$window" "${start[@]}"
e2e_click "$window" 512 416
n=$(e2e_wait_differs "$shots/hover.png" "$shots/started.png" "$window" "${start[@]}" 1000) ||
  e2e_fail "\"Spiel starten\" did not start a game ($n pixels)"
e2e_mouse_move "$window" 60 60

# Regions free of menu buttons: around the boss (834, 160), the first group
# (190, 160), the middle group (512, 330, between two buttons) and the
# third group (834, 500).
check_figures() {
  local name=$1 n
  shift
  n=$(e2e_wait_differs "$shots/menu.png" "$shots/game.png" "$window" "$@" 40) ||
    e2e_fail "no figures to be seen at the $name ($n pixels)"
}
check_figures boss 800 130 70 60
check_figures "first group" 110 80 150 160
check_figures "middle group" 432 260 160 120
check_figures "third group" 754 420 160 160

e2e_key "$window" Escape
left=$(e2e_wait_like "$shots/menu.png" "$shots/after.png" "$window" 754 130 200 420 20) ||
  e2e_fail "figures are left on the map after Escape ($left pixels)"
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "fight: minions and the boss shown, Escape discarded them"
