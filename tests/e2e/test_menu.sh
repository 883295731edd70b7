#!/usr/bin/env bash
# The main menu by mouse and keyboard in a real window: the difficulty button
# changes its text when clicked, "Spiel starten" leaves the menu, Escape
# comes back to it, and Escape in the menu ends the program with code 0.
#
# Usage: test_menu.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
shots=$E2E_TMP
park() { e2e_mouse_move "$window" 60 60; }

park
e2e_settled_screenshot "$shots/menu.png"

# "Schwierigkeit: leicht" becomes "Schwierigkeit: mittel".
e2e_click "$window" 512 128
park
e2e_settled_screenshot "$shots/mittel.png"
changed=$(e2e_region_diff "$shots/menu.png" "$shots/mittel.png" "$window" 256 96 512 64)
[ "$changed" -gt 50 ] || e2e_fail "the difficulty button did not change ($changed pixels)"
unchanged=$(e2e_region_diff "$shots/menu.png" "$shots/mittel.png" "$window" 256 384 512 64)
[ "$unchanged" -lt 20 ] || e2e_fail "the start button changed too ($unchanged pixels)"

# "Spiel starten": the buttons give way to the game.
e2e_click "$window" 512 416
park
sleep 0.4
e2e_screenshot "$shots/playing.png"
gone=$(e2e_region_diff "$shots/menu.png" "$shots/playing.png" "$window" 256 384 512 64)
[ "$gone" -gt 1000 ] || e2e_fail "the menu is still shown after \"Spiel starten\" ($gone pixels)"
e2e_game_running || e2e_fail "the game ended when the game started"

# Escape: back in the menu, the same press does not quit.
e2e_key "$window" Escape
park
e2e_game_running || e2e_fail "Escape during play ended the program"
e2e_settled_screenshot "$shots/back.png"
same=$(e2e_region_diff "$shots/menu.png" "$shots/back.png" "$window" 256 384 512 64)
[ "$same" -lt 20 ] || e2e_fail "the menu did not come back after Escape ($same pixels differ)"

# Escape in the menu ends the program.
e2e_key "$window" Escape
e2e_wait_exit 2
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape in the menu"
e2e_log "menu: difficulty cycled, game started, Escape back to the menu, Escape quit with 0"
