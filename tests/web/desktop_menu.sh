#!/usr/bin/env bash
# The desktop build's main menu as a player sees it, with the pointer at a
# given place, for the browser test to hold its own picture against.
#
# Usage: desktop_menu.sh PATH/TO/vendral OUT.png X Y

. "$(dirname "$0")/../e2e/lib.sh"
out=$2 x=$3 y=$4
e2e_init "$1"

e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
e2e_mouse_move "$window" "$x" "$y"
e2e_wait_settled "$E2E_TMP/menu.png" "$window" 0 0 1024 768
origin=$(e2e_window_origin "$window")
convert "$E2E_TMP/menu.png" -crop "1024x768+${origin% *}+${origin#* }" +repage "$out"
e2e_key "$window" Escape
e2e_wait_exit 20
