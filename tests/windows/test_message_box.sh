#!/usr/bin/env bash
# A vendral.exe that cannot start, started as from Explorer (no console, no
# handles): it says why in a message box titled "Vendral" and in
# %APPDATA%\Vendral\vendral.log, and ends with status 1 once the box is
# closed.
#
# Usage: test_message_box.sh PATH/TO/vendral.exe

exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WIN_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/vendral_windows.XXXXXX")
. "$(dirname "$0")/wine_lib.sh"

# The program alone, without the gfx folder it needs.
mkdir -p "$WIN_SCRATCH/alone"
cp "$exe" "$WIN_SCRATCH/alone/vendral.exe"
win_init "$WIN_SCRATCH/alone/vendral.exe"
# Wine's start gives the program no standard handles, as Explorer does.
printf '#!/bin/sh\nexec "%s" start /wait /unix "%s" </dev/null >/dev/null 2>&1\n' "$WIN_WINE" \
  "$WIN_SCRATCH/alone/vendral.exe" >"$WIN_LAUNCHER"

e2e_start_game "$E2E_BIN" "$E2E_TMP"
box=$(e2e_wait_window Vendral 180)
log=$(win_player_folder)/vendral.log
for ((i = 0; i < 100; i++)); do
  grep -q "cannot find the game's data" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "cannot find the game's data (txMap.png)" "$log" ||
  e2e_fail "vendral.log does not say why: $(cat "$log" 2>/dev/null)"
# A look at the box, kept with E2E_KEEP=1.
e2e_screenshot "$E2E_TMP/box.png"
e2e_game_running || e2e_fail "the program ended without waiting for the box"
xdotool key --window "$box" Return 2>/dev/null
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 1 ] || e2e_fail "exit status $E2E_EXIT_CODE, not 1, after the box"
e2e_log "the box came, the log says: $(cat "$log")"
