#!/usr/bin/env bash
# Playing with mouse and keyboard in a real window: the player's figure walks
# with D, a click fires a projectile, "1" and "E" cast, the game keeps
# running, and Escape returns to the menu.
#
# Usage: test_play.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
shots=$E2E_TMP

e2e_mouse_move "$window" 60 60
sleep 0.4
e2e_screenshot "$shots/menu.png"
e2e_click "$window" 512 416
# Aim to the right along the player's row (the player starts at 190, 500).
e2e_mouse_move "$window" 420 500
sleep 0.5
e2e_screenshot "$shots/start.png"

# Hold D for a second: about 60 pixels to the right.
xdotool windowfocus --sync "$window"
xdotool keydown d
sleep 1
xdotool keyup d
sleep 0.2
e2e_screenshot "$shots/walked.png"
moved=$(e2e_region_diff "$shots/start.png" "$shots/walked.png" "$window" 170 480 110 40)
[ "$moved" -gt 50 ] || e2e_fail "the player did not move with D ($moved pixels)"

# A click fires a light attack along the row; catch it in flight.
e2e_click "$window" 420 500
sleep 0.15
e2e_screenshot "$shots/shot.png"
flying=$(e2e_region_diff "$shots/walked.png" "$shots/shot.png" "$window" 270 470 300 60)
[ "$flying" -gt 20 ] || e2e_fail "no projectile to be seen after the click ($flying pixels)"

e2e_key "$window" 1
sleep 0.3
e2e_key "$window" e
sleep 0.5
e2e_game_running || e2e_fail "the game ended while playing"

# Escape: the menu again, once the last sparks have faded.
e2e_key "$window" Escape
e2e_mouse_move "$window" 60 60
sleep 1.2
e2e_screenshot "$shots/back.png"
same=$(e2e_region_diff "$shots/menu.png" "$shots/back.png" "$window" 256 384 512 64)
[ "$same" -lt 20 ] || e2e_fail "Escape did not return to the menu ($same pixels differ)"
e2e_game_running || e2e_fail "Escape during play ended the program"
e2e_close_window "$window"
e2e_wait_exit 5
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "play: walked with D, fired, cast 1 and E, Escape back to the menu"
