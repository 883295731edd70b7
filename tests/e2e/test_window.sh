#!/usr/bin/env bash
# The real game as a player starts it: a copy of the program and its gfx
# folder, started from some other working directory, opens a 1024 × 768
# window titled "Vendral" and ends with exit code 0 when the window is asked
# to close. With a file missing from gfx it stops at start-up with a non-zero
# exit code and a message naming that file.
#
# Usage: test_window.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

gfx_src=$(dirname "$E2E_BIN")/gfx
[ -d "$gfx_src" ] || e2e_fail "no gfx folder beside $E2E_BIN"
game=$E2E_TMP/game
elsewhere=$E2E_TMP/elsewhere
mkdir -p "$game" "$elsewhere"
cp "$E2E_BIN" "$game/vendral"
cp -R "$gfx_src" "$game/gfx"

# --- Open and close --------------------------------------------------------
e2e_start_game "$game/vendral" "$elsewhere"
window=$(e2e_wait_window Vendral)
[ "$(xdotool getwindowname "$window")" = "Vendral" ] ||
  e2e_fail "window title is \"$(xdotool getwindowname "$window")\""
size=$(e2e_window_size "$window")
[ "$size" = "1024x768" ] || e2e_fail "window is $size, not 1024x768"

# The game keeps running until it is asked to close.
sleep 1
e2e_game_running || e2e_fail "the game exited by itself"
e2e_close_window "$window"
e2e_wait_exit 5
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the close request"
e2e_log "opened a 1024x768 \"Vendral\" window and closed it with exit code 0"

# --- A missing file ----------------------------------------------------------
# An image, a font file and a sound: each stops the start-up with a named file.
for missing in Flare.png font256.dat Hit.wav; do
  [ -f "$game/gfx/$missing" ] || e2e_fail "the gfx folder has no $missing to remove"
  mv "$game/gfx/$missing" "$E2E_TMP/$missing"
  e2e_start_game "$game/vendral" "$elsewhere"
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" -ne 0 ] || e2e_fail "exit code 0 with $missing missing"
  [ "$E2E_EXIT_CODE" -lt 128 ] || e2e_fail "killed by signal $((E2E_EXIT_CODE - 128)) with $missing missing"
  grep -q "gfx/$missing" "$E2E_GAME_ERR" || e2e_fail "the message does not name gfx/$missing"
  e2e_log "without $missing: exit code $E2E_EXIT_CODE, \"$(head -n 1 "$E2E_GAME_ERR")\""
  mv "$E2E_TMP/$missing" "$game/gfx/$missing"
done
