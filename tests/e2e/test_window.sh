#!/usr/bin/env bash
# The real game as a player starts it: a copy of the program and its gfx
# folder, started from some other working directory, opens a 1024 × 768
# window titled "Vendral" and ends with exit code 0 when the window is asked
# to close. With a file missing from gfx it stops at start-up with a non-zero
# exit code and a message naming that file; so does a broken one. Without a
# display it stops with "cannot open the window: ..." instead of running
# unseen.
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
# The class the desktop entry's StartupWMClass names.
xprop -id "$window" WM_CLASS | grep -q '= "vendral", "vendral"$' ||
  e2e_fail "the window's class is not vendral: $(xprop -id "$window" WM_CLASS)"

# The game keeps running until it is asked to close.
sleep 1
e2e_game_running || e2e_fail "the game exited by itself"
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the close request"
# The runtime folder is not needed under X: no warning about it.
! grep -q XDG_RUNTIME_DIR "$E2E_GAME_ERR" || e2e_fail "a runtime-folder warning: $(cat "$E2E_GAME_ERR")"
e2e_log "opened a 1024x768 \"Vendral\" window and closed it with exit code 0"

# --- Missing and broken files ------------------------------------------------
# An image, a font file, a sound and images of the wrong kind or size.
# Each stops the start-up: exit code 1 (not a signal), a message naming the
# file, and no stall (the huge image is refused by its header alone).
break_file() {
  local file=$1 how=$2
  mv "$game/gfx/$file" "$E2E_TMP/$file"
  case $how in
    missing) ;;
    folder) mkdir "$game/gfx/$file" ;;
    one_pixel) convert -size 1x1 xc:red "$game/gfx/$file" ;;
    too_wide) convert -size 5000x2 xc:red "$game/gfx/$file" ;;
  esac
}
mend_file() {
  rm -rf "${game:?}/gfx/$1"
  mv "$E2E_TMP/$1" "$game/gfx/$1"
}
for broken in Flare.png:missing font256.dat:missing Hit.wav:missing Figures.png:one_pixel txMap.png:too_wide \
  Drop.png:folder; do
  file=${broken%%:*}
  how=${broken#*:}
  [ -f "$game/gfx/$file" ] || e2e_fail "the gfx folder has no $file to break"
  break_file "$file" "$how"
  e2e_start_game "$game/vendral" "$elsewhere"
  e2e_wait_exit 60
  [ "$E2E_EXIT_CODE" -eq 1 ] || e2e_fail "exit code $E2E_EXIT_CODE with $file $how"
  grep -q "gfx/$file" "$E2E_GAME_ERR" || e2e_fail "the message does not name gfx/$file ($how)"
  e2e_log "$file $how: exit code 1, \"$(head -n 1 "$E2E_GAME_ERR")\""
  mend_file "$file"
done

# --- No display -----------------------------------------------------------------
# Without DISPLAY and WAYLAND_DISPLAY the game says it cannot open its window
# and ends, instead of falling back to drawing offscreen where nobody sees it.
(cd "$elsewhere" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  "$game/vendral") \
  >"$E2E_TMP/nodisplay.out" 2>"$E2E_TMP/nodisplay.err" &
E2E_GAME_PID=$!
E2E_GAME_ERR=$E2E_TMP/nodisplay.err
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -ne 0 ] || e2e_fail "exit code 0 without a display"
[ "$E2E_EXIT_CODE" -lt 128 ] || e2e_fail "killed by signal $((E2E_EXIT_CODE - 128)) without a display"
grep -q "^vendral: cannot open the window: " "$E2E_GAME_ERR" ||
  e2e_fail "no \"cannot open the window\" message without a display"
# Without a runtime folder there is no Wayland to try: no complaint about it.
! grep -q XDG_RUNTIME_DIR "$E2E_GAME_ERR" || e2e_fail "a runtime-folder warning: $(cat "$E2E_GAME_ERR")"
e2e_log "without a display: exit code $E2E_EXIT_CODE, \"$(head -n 1 "$E2E_GAME_ERR")\""
