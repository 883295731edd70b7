#!/usr/bin/env bash
# The main menu by mouse and keyboard in a real window: the difficulty button
# changes its text when clicked, "Spiel starten" leaves the menu, Escape
# comes back to it, and Escape in the menu ends the program with code 0.
#
# Every check waits for the screen to show what it expects (with a generous
# timeout), so a busy machine only makes the test slower.
#
# Usage: test_menu.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_open_game
difficulty=(256 96 512 64)
start=(256 384 512 64)

# The mouse rests on a button while it is clicked, so the only change a click
# can make is the button's text (the pointer hovering is in both pictures).
e2e_mouse_move "$window" 512 128
e2e_wait_settled "$shots/leicht.png" "$window" 256 96 512 448

# "Schwierigkeit: leicht" becomes "Schwierigkeit: mittel".
e2e_click "$window" 512 128
changed=$(e2e_wait_differs "$shots/leicht.png" "$shots/mittel.png" "$window" "${difficulty[@]}" 50) ||
  e2e_fail "the difficulty button did not change ($changed pixels)"
unchanged=$(e2e_region_diff "$shots/leicht.png" "$shots/mittel.png" "$window" "${start[@]}")
[ "$unchanged" -lt 20 ] || e2e_fail "the start button changed too ($unchanged pixels)"

# "Spiel starten": the buttons give way to the game.
e2e_mouse_move "$window" 512 416
e2e_wait_settled "$shots/menu.png" "$window" "${start[@]}"
e2e_click "$window" 512 416
gone=$(e2e_wait_differs "$shots/menu.png" "$shots/playing.png" "$window" "${start[@]}" 1000) ||
  e2e_fail "the menu is still shown after \"Spiel starten\" ($gone pixels)"
e2e_game_running || e2e_fail "the game ended when the game started"

# Escape: back in the menu, the same press does not quit.
e2e_key "$window" Escape
same=$(e2e_wait_like "$shots/menu.png" "$shots/back.png" "$window" "${start[@]}" 20) ||
  e2e_fail "the menu did not come back after Escape ($same pixels differ)"
e2e_game_running || e2e_fail "Escape during play ended the program"

# Escape in the menu ends the program.
e2e_key "$window" Escape
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape in the menu"
e2e_log "menu: difficulty cycled, game started, Escape back to the menu, Escape quit with 0"
