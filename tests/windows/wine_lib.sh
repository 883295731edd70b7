# Helpers for the Windows end-to-end tests: tests/e2e/lib.sh (a private X
# server, the game's window, what a player does and sees) with the game
# being vendral.exe under Wine, in a Wine prefix of the test's own.
# Sourced by tests/windows/test_*.sh after they set WIN_SCRATCH.

# shellcheck source=../e2e/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WIN_WINE=/usr/lib/wine/wine64
[ -x "$WIN_WINE" ] || WIN_WINE=$(command -v wine64 || command -v wine)

# win_init EXE: a fresh Wine prefix, a launcher for EXE that lib.sh's
# e2e_start_game can run, then e2e_init with it.
win_init() {
  local exe=$1
  export WINEPREFIX=$WIN_SCRATCH/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Sound plays into nothing, as in the Linux end-to-end tests.
  export SDL_AUDIODRIVER=dummy
  WIN_LAUNCHER=$WIN_SCRATCH/vendral-under-wine
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$WIN_WINE" "$exe" >"$WIN_LAUNCHER"
  chmod +x "$WIN_LAUNCHER"
  e2e_init "$WIN_LAUNCHER"
  trap win_cleanup EXIT
}

# Ends whatever still runs in the test's own Wine prefix, then lib.sh's
# clean-up (the game, the X server, the scratch folder).
win_cleanup() {
  local status=$?
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$WIN_SCRATCH"
  (exit "$status")
  e2e_cleanup
}

# win_player_folder: prints %APPDATA%\Vendral of the prefix as a Linux path
# (the prefix exists once Wine has started in it).
win_player_folder() {
  local users=$WINEPREFIX/drive_c/users
  echo "$users/$(ls "$users" | grep -vx Public | head -n 1)/AppData/Roaming/Vendral"
}
