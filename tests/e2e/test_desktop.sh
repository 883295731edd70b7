#!/usr/bin/env bash
# The edges of real desktops: no window manager (Alt+Enter and F11), small
# screens, window sizes kept, other keyboard layouts, old or broken OpenGL,
# no GLX, Wayland without its runtime folder, no sound card, and where the
# mute notice goes.
#
# Every check waits for what it expects (a screenshot, a line on stderr, the
# settings file) with a generous timeout.
#
# Usage: test_desktop.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

shots=$E2E_TMP
file=$XDG_CONFIG_HOME/vendral/settings.ini
difficulty=(256 96 512 64)
start_button=(260 388 504 56)
quit_button=(260 484 504 56)
title=(360 0 300 80)
whole=(0 0 1024 768)

# start_game [ENV=VALUE ...] [-- ARG ...]: starts the game from the scratch
# folder with these variables and arguments.
start_game() {
  local vars=() args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  args=("$@")
  E2E_GAME_OUT=$E2E_TMP/game.out
  E2E_GAME_ERR=$E2E_TMP/game.err
  (cd "$E2E_TMP" && exec env "${vars[@]}" "$E2E_BIN" "${args[@]}") >"$E2E_GAME_OUT" 2>"$E2E_GAME_ERR" &
  E2E_GAME_PID=$!
}

# wait_err TEXT [SECONDS]: waits until the game's stderr holds TEXT.
wait_err() {
  local text=$1 seconds=${2:-60} i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -qF -- "$text" "$E2E_GAME_ERR" && return 0
    sleep 0.1
  done
  e2e_fail "stderr never said \"$text\""
}

# expect_exit CODE TEXT: the game ends with CODE, and its stderr is the one
# line TEXT starts.
expect_exit() {
  e2e_wait_exit 60
  [ "$E2E_EXIT_CODE" -eq "$1" ] || e2e_fail "exit code $E2E_EXIT_CODE, not $1"
  grep -q "^vendral: $2" "$E2E_GAME_ERR" || e2e_fail "no \"vendral: $2\" line"
  e2e_log "exit code $E2E_EXIT_CODE: $(grep '^vendral: ' "$E2E_GAME_ERR" | grep -v 'without sound')"
}

alt_enter() {
  xdotool windowfocus --sync "$1"
  xdotool keydown alt key Return keyup alt
}

# --- No window manager: Alt+Enter and F11 -----------------------------------------
start_game
window=$(e2e_wait_window Vendral)
e2e_mouse_move "$window" 1000 20
e2e_wait_settled "$shots/menu.png" "$window" "${whole[@]}"

# Alt+Enter is the window's key: without a window manager there is no
# fullscreen, and the Enter never reaches the menu. A Down after two of them
# is the first menu key the game sees: it only shows the focus frame, on
# "Spiel starten", and the menu stays.
alt_enter "$window"
wait_err "vendral: no fullscreen: "
alt_enter "$window"
e2e_key "$window" Down
n=$(e2e_wait_differs "$shots/menu.png" "$shots/focus.png" "$window" "${start_button[@]}" 500) ||
  e2e_fail "no focus frame on \"Spiel starten\" ($n pixels)"
for region in difficulty quit_button; do
  declare -n r=$region
  n=$(e2e_region_diff "$shots/menu.png" "$shots/focus.png" "$window" "${r[@]}")
  [ "$n" -lt 50 ] || e2e_fail "Alt+Enter reached the menu: $region changed ($n pixels)"
done
[ "$(e2e_window_size "$window")" = "1024x768" ] || e2e_fail "the window is $(e2e_window_size "$window")"
e2e_log "Alt+Enter without a window manager: no fullscreen, no Enter in the menu"

# F11 asks the same of the desktop: the picture stays whole.
e2e_mouse_move "$window" 1000 20
e2e_wait_settled "$shots/focus.png" "$window" "${whole[@]}"
e2e_key "$window" F11
e2e_key "$window" Down
n=$(e2e_wait_differs "$shots/focus.png" "$shots/f11.png" "$window" "${quit_button[@]}" 500) ||
  e2e_fail "the key after F11 did not move the focus ($n pixels)"
n=$(e2e_region_diff "$shots/focus.png" "$shots/f11.png" "$window" 0 0 1024 380)
[ "$n" -lt 2000 ] || e2e_fail "the picture changed after F11 without a window manager ($n pixels)"
[ "$(e2e_window_size "$window")" = "1024x768" ] || e2e_fail "the window is $(e2e_window_size "$window")"
[ "$(grep -c "no fullscreen" "$E2E_GAME_ERR")" -eq 1 ] || e2e_fail "\"no fullscreen\" not said once"
e2e_log "F11 without a window manager: the window and its picture stay"

# The mute notice covers nothing of the menu: the title stays as it was.
e2e_key "$window" m
n=$(e2e_wait_differs "$shots/f11.png" "$shots/muted.png" "$window" 700 0 300 40 100) ||
  e2e_fail "no mute notice at the top right ($n pixels)"
n=$(e2e_region_diff "$shots/f11.png" "$shots/muted.png" "$window" "${title[@]}")
[ "$n" -lt 20 ] || e2e_fail "the mute notice covers the title ($n pixels)"
e2e_close_window "$window"
e2e_wait_exit 60
e2e_log "the mute notice stands beside the title"

# --- A screen smaller than the picture, and sizes kept ------------------------------
# The window opens wholly on the screen, at the picture's shape, with room
# above it for a title bar.
for screen in 800x600 1366x768; do
  e2e_new_xvfb "${screen}x24"
  rm -f "$file"
  start_game
  window=$(e2e_wait_window Vendral)
  read -r x y <<<"$(e2e_window_origin "$window")"
  size=$(e2e_window_size "$window")
  w=${size%x*} h=${size#*x}
  sw=${screen%x*} sh=${screen#*x}
  ((x >= 0 && y >= 24 && x + w <= sw && y + h <= sh)) ||
    e2e_fail "on $screen the window is ${size} at $x, $y"
  ((w * 3 - h * 4 <= 4 && h * 4 - w * 3 <= 4)) || e2e_fail "on $screen the window is $size"
  e2e_wait_drawn "$window" $((w / 2)) $((h / 2))
  e2e_mouse_move "$window" $((w - 10)) 10
  e2e_wait_settled "$shots/small_$screen.png" "$window" 0 0 "$w" "$h"
  e2e_log "on $screen the window opens at $size at $x, $y"
done

# A size the window takes (its smallest is 256 x 192) is kept and read back.
xdotool windowsize "$window" 400 200
for ((i = 0; i < 600; i++)); do
  grep -qxF "window_size = 400x200" "$file" 2>/dev/null && break
  sleep 0.1
done
grep -qxF "window_size = 400x200" "$file" || e2e_fail "400x200 was not kept: $(cat "$file")"
e2e_close_window "$window"
e2e_wait_exit 60
start_game
window=$(e2e_wait_window Vendral)
e2e_wait_window_size "$window" 400x200
! grep -q "window_size" "$E2E_GAME_ERR" || e2e_fail "the kept size was refused: $(cat "$E2E_GAME_ERR")"
e2e_close_window "$window"
e2e_wait_exit 60
e2e_log "a 400x200 window was kept and opened again"

# --- Key labels by the keyboard layout ---------------------------------------------
# The server keeps the layout set only while it does not reset.
e2e_new_xvfb 1280x1024x24 -noreset
rm -f "$file"
# controls_page NAME: starts the game, opens the options' controls page and
# leaves its screenshot in $shots/NAME.png; the game goes on.
controls_page() {
  start_game
  window=$(e2e_wait_window Vendral)
  e2e_mouse_move "$window" 1000 20
  e2e_wait_settled "$shots/menu_$1.png" "$window" "${difficulty[@]}"
  e2e_click "$window" 512 320
  e2e_mouse_move "$window" 1000 20
  n=$(e2e_wait_differs "$shots/menu_$1.png" "$shots/options_$1.png" "$window" 312 24 400 56 300) ||
    e2e_fail "no options screen ($n pixels)"
  e2e_wait_settled "$shots/options_$1.png" "$window" 256 128 512 256
  e2e_click "$window" 512 296
  e2e_mouse_move "$window" 1000 20
  e2e_wait_differs "$shots/options_$1.png" "$shots/$1.png" "$window" 400 90 560 480 2000 >/dev/null ||
    e2e_fail "no controls page"
  e2e_wait_settled "$shots/$1.png" "$window" 400 90 560 440
}
close_game() {
  e2e_close_window "$window"
  e2e_wait_exit 60
}
# Cells of the first key column: walking up (W), down (S), and mute (M).
cell_up=(420 90 160 20)
cell_down=(420 113 160 20)
cell_mute=(420 458 160 20)
cell_light=(420 182 160 20)
controls_page us
# The layout changes under the open page: its labels follow.
setxkbmap fr || e2e_fail "setxkbmap fr failed"
n=$(e2e_wait_differs "$shots/us.png" "$shots/fr.png" "$window" "${cell_up[@]}" 20) ||
  e2e_fail "the label of walking up did not change with the layout ($n pixels)"
e2e_wait_settled "$shots/fr.png" "$window" 400 90 560 440
for c in up mute; do
  declare -n cell=cell_$c
  n=$(e2e_region_diff "$shots/us.png" "$shots/fr.png" "$window" "${cell[@]}")
  [ "$n" -gt 20 ] || e2e_fail "on AZERTY the label of $c is the US one ($n pixels differ)"
done
for c in down light; do
  declare -n cell=cell_$c
  n=$(e2e_region_diff "$shots/us.png" "$shots/fr.png" "$window" "${cell[@]}")
  [ "$n" -lt 5 ] || e2e_fail "on AZERTY the label of $c changed ($n pixels differ)"
done
close_game
setxkbmap us
# The file keeps places, whatever the layout.
[ ! -e "$file" ] || ! grep -q "^bind\." "$file" || e2e_fail "bindings written: $(cat "$file")"
e2e_log "labels follow the layout (the key at W says Z on AZERTY, M says \",\")"

# --- OpenGL -------------------------------------------------------------------------
# OpenGL 1.4 is enough to draw.
start_game MESA_GL_VERSION_OVERRIDE=1.4 -- --verbose
window=$(e2e_wait_window Vendral)
e2e_wait_drawn "$window" 512 700
grep -q "^vendral: OpenGL 1.4 " "$E2E_GAME_ERR" || e2e_fail "no OpenGL 1.4: $(cat "$E2E_GAME_ERR")"
e2e_log "$(grep '^vendral: OpenGL' "$E2E_GAME_ERR")"
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE with OpenGL 1.4"

# Too old an OpenGL, and a driver that cannot load: the game's own line.
start_game MESA_GL_VERSION_OVERRIDE=1.0
expect_exit 1 "cannot open the window: the OpenGL of this driver (.*version 1.0.*) lacks "
start_game LIBGL_DRIVERS_PATH=/nonexistent
expect_exit 1 "cannot open the window: the OpenGL driver failed: .*LIBGL_DRIVERS_PATH"
! grep -q "X Error of failed request" "$E2E_GAME_ERR" || e2e_fail "Xlib's own message ended the game"
# Of Mesa's own lines only its last word stays (with --verbose, all).
! grep -q "MESA-LOADER" "$E2E_GAME_ERR" || e2e_fail "the driver's own lines: $(cat "$E2E_GAME_ERR")"

# --- Nothing to open a window on ----------------------------------------------------
e2e_new_xvfb 800x600x24 "-extension GLX"
start_game
expect_exit 1 "cannot open the window: GLX is not supported$"
start_game -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0
expect_exit 1 "cannot open the window: no window system to show it on: WAYLAND_DISPLAY is set, but XDG_RUNTIME_DIR"

# --- Without a sound card -----------------------------------------------------------
# Only the game's own line; the sound system's own lines with --verbose.
e2e_new_xvfb 1280x1024x24
start_game SDL_AUDIODRIVER=alsa
window=$(e2e_wait_window Vendral)
e2e_close_window "$window"
e2e_wait_exit 60
! grep -q "^ALSA lib" "$E2E_GAME_ERR" || e2e_fail "ALSA's lines without --verbose: $(cat "$E2E_GAME_ERR")"
if grep -q "playing without sound" "$E2E_GAME_ERR"; then
  e2e_log "without a sound card: $(cat "$E2E_GAME_ERR")"
  start_game SDL_AUDIODRIVER=alsa -- --verbose
  window=$(e2e_wait_window Vendral)
  e2e_close_window "$window"
  e2e_wait_exit 60
  [ "$(grep -c "playing without sound" "$E2E_GAME_ERR")" -eq 1 ] || e2e_fail "no line of the game's"
  e2e_log "with --verbose: $(grep -c . "$E2E_GAME_ERR") lines"
fi
