#!/usr/bin/env bash
# Playing with mouse and keyboard in a real window: the player's figure walks
# with D, a click fires a projectile, "1" and "E" cast, the game keeps
# running, and Escape returns to the menu.
#
# Every check waits for the screen to show what it expects (with a generous
# timeout), so a busy machine only makes the test slower.
#
# Usage: test_play.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_open_game
start=(256 384 512 64)
player=(170 480 110 40)  # the player starts at (190, 500)
row=(270 440 450 120)    # the row in front of the player, short of the third group

e2e_click_start "$window" "$shots"

# Aim to the right along the player's row.
e2e_mouse_move "$window" 420 500
e2e_wait_settled "$shots/start.png" "$window" "${player[@]}"

# D in short presses until the figure has walked off its place: holding it
# while a slow screenshot is taken would walk it out of the row.
moved=0
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  xdotool windowfocus --sync "$window"
  xdotool keydown d
  sleep 0.3
  xdotool keyup d
  moved=$(e2e_wait_differs "$shots/start.png" "$shots/walking.png" "$window" "${player[@]}" 50 5) &&
    break
  [ "$attempt" -lt 10 ] || e2e_fail "the player did not move with D ($moved pixels)"
done
e2e_wait_settled "$shots/walked.png" "$window" 170 470 400 60

# A click fires a light attack along the row; its light sweeps over the row.
# A click the game has not seen yet (a busy machine) is repeated.
flying=0
for attempt in 1 2 3; do
  e2e_click "$window" 420 500
  if flying=$(e2e_wait_differs "$shots/walked.png" "$shots/shot.png" "$window" "${row[@]}" 20 20); then
    break
  fi
  [ "$attempt" -lt 3 ] || e2e_fail "no projectile to be seen after the click ($flying pixels)"
done

e2e_key "$window" 1
e2e_key "$window" e
e2e_game_running || e2e_fail "the game ended while playing"

# Escape: the menu again, once the last sparks have faded.
e2e_key "$window" Escape
e2e_mouse_move "$window" 512 416
same=$(e2e_wait_like "$shots/menu.png" "$shots/back.png" "$window" "${start[@]}" 20) ||
  e2e_fail "Escape did not return to the menu ($same pixels differ)"
e2e_game_running || e2e_fail "Escape during play ended the program"
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "play: walked with D, fired, cast 1 and E, Escape back to the menu"
