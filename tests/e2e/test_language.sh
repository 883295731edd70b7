#!/usr/bin/env bash
# The language, in a real window: "Sprache: Deutsch" at the foot of the
# options switches every text to English at once (the options' own rows, the
# menu behind them), the settings file keeps "language = en", and the next
# start shows the menu in English again.
#
# Every check waits for the screen (or the settings file) to show what it
# expects, with a generous timeout.
#
# Usage: test_language.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

file=$XDG_CONFIG_HOME/vendral/settings.ini
options_title=(312 24 400 56)
back_row=(256 528 512 64)     # "Zurück", the options' top page's last row
language_row=(256 440 512 64) # the language's row above it
start_button=(256 384 512 64) # "Spiel starten" in the menu

# --- First start: German, then English ------------------------------------
e2e_open_game
e2e_mouse_move "$window" 1000 740
e2e_wait_settled "$shots/menu_de.png" "$window" "${start_button[@]}"
e2e_click "$window" 512 320
n=$(e2e_wait_differs "$shots/menu_de.png" "$shots/options_de.png" "$window" "${options_title[@]}" 300) ||
  e2e_fail "no options screen after \"Optionen\" ($n pixels)"
e2e_mouse_move "$window" 1000 740
e2e_wait_settled "$shots/options_de.png" "$window" 256 128 512 544
e2e_region_drawn "$shots/options_de.png" "$window" "${language_row[@]}" ||
  e2e_fail "no language row above \"Zurück\""

e2e_click "$window" 512 472
e2e_mouse_move "$window" 1000 740
n=$(e2e_wait_differs "$shots/options_de.png" "$shots/options_en.png" "$window" "${back_row[@]}" 100) ||
  e2e_fail "\"Zurück\" did not change with the language ($n pixels)"
e2e_wait_file_has "$file" "language = en"
e2e_wait_settled "$shots/options_en.png" "$window" 256 128 512 544

# Escape: the menu behind, in English too.
e2e_key "$window" Escape
n=$(e2e_wait_differs "$shots/menu_de.png" "$shots/menu_en.png" "$window" "${start_button[@]}" 100) ||
  e2e_fail "the menu did not show English after the options ($n pixels)"
e2e_wait_settled "$shots/menu_en.png" "$window" "${start_button[@]}"
e2e_key "$window" Escape
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape in the menu"

# --- Second start: English kept ---------------------------------------------
e2e_open_game
e2e_mouse_move "$window" 1000 740
n=$(e2e_wait_like "$shots/menu_en.png" "$shots/menu_again.png" "$window" "${start_button[@]}" 20) ||
  e2e_fail "the menu is not in English after a new start ($n pixels differ)"

# And back: German again, byte for byte the first start's menu.
e2e_click "$window" 512 320
n=$(e2e_wait_differs "$shots/menu_again.png" "$shots/options_again.png" "$window" "${options_title[@]}" 300) ||
  e2e_fail "no options screen after \"Options\" ($n pixels)"
e2e_click "$window" 512 472
e2e_mouse_move "$window" 1000 740
n=$(e2e_wait_like "$shots/options_de.png" "$shots/options_de_again.png" "$window" "${back_row[@]}" 3) ||
  e2e_fail "\"Back\" did not turn German again ($n pixels differ)"
e2e_key "$window" Escape
n=$(e2e_wait_like "$shots/menu_de.png" "$shots/menu_de_again.png" "$window" "${start_button[@]}" 3) ||
  e2e_fail "the menu is not German again ($n pixels differ)"
e2e_close_window "$window"
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
grep -q "^language" "$file" && e2e_fail "German, the default, is still written: $(tr '\n' '|' <"$file")"
e2e_log "language: English at once, kept for the next start, German again as it was"
