#!/usr/bin/env bash
# Settings that stay, in a real window: a new key for walking right is bound
# on the options screen and the difficulty is changed in the menu; the game
# is closed and started again: the menu shows the difficulty chosen, and the
# new key walks.
#
# Every check waits for the screen (or the settings file) to show what it
# expects, with a generous timeout.
#
# Usage: test_settings.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

shots=$E2E_TMP
file=$XDG_CONFIG_HOME/vendral/settings.ini
difficulty=(256 96 512 64)
options_title=(312 24 400 56)
player=(170 480 110 40)  # the player starts at (190, 500)

# --- First start: choose ---------------------------------------------------
e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
[ ! -e "$file" ] || e2e_fail "a settings file before anything was chosen"

e2e_choose_mittel "$window"
e2e_wait_file_has "$file" "difficulty = mittel"

# "Optionen", then the controls page.
e2e_click "$window" 512 320
n=$(e2e_wait_differs "$shots/mittel.png" "$shots/options.png" "$window" "${options_title[@]}" 300) ||
  e2e_fail "no options screen after \"Optionen\" ($n pixels)"
e2e_wait_settled "$shots/options.png" "$window" 256 128 512 256
e2e_click "$window" 512 296
n=$(e2e_wait_differs "$shots/options.png" "$shots/controls.png" "$window" 400 90 560 480 2000) ||
  e2e_fail "no controls page after \"Steuerung\" ($n pixels)"

# Walking right: its first slot (D) takes L. L is pressed again and again
# until the file holds it: on a busy machine a screenshot can take longer
# than the prompt's five seconds, and an L before the prompt opens does
# nothing.
e2e_click "$window" 500 169
for ((i = 0; i < 200; i++)); do
  e2e_key "$window" l
  grep -qxF "bind.walk_right.1 = L" "$file" 2>/dev/null && break
  sleep 0.3
done
e2e_wait_file_has "$file" "bind.walk_right.1 = L"

# Escape twice leaves the options, a third time the game.
e2e_key "$window" Escape
e2e_key "$window" Escape
e2e_quit_from_mittel_menu "$window"
e2e_log "settings as written: $(tr '\n' '|' <"$file")"

# --- Second start: kept ------------------------------------------------------
e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
e2e_mouse_move "$window" 512 128
n=$(e2e_wait_like "$shots/mittel.png" "$shots/mittel_again.png" "$window" "${difficulty[@]}" 20) ||
  e2e_fail "the menu does not show \"Schwierigkeit: mittel\" after a new start ($n pixels differ)"

e2e_click "$window" 512 416
e2e_mouse_move "$window" 420 500
e2e_wait_settled "$shots/start.png" "$window" "${player[@]}"
moved=0
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  xdotool windowfocus --sync "$window"
  xdotool keydown l
  sleep 0.3
  xdotool keyup l
  moved=$(e2e_wait_differs "$shots/start.png" "$shots/walking.png" "$window" "${player[@]}" 50 5) &&
    break
  [ "$attempt" -lt 10 ] || e2e_fail "the player did not walk with the new key L ($moved pixels)"
done
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "settings: the difficulty and the new key L were kept for the next start"
