#!/usr/bin/env bash
# The options by keyboard and mouse, in a real window, as a player uses
# them: on "Steuerung" Delete empties the slot the keyboard's highlight is
# on, and a right click empties the slot under a pointer held still; on
# "Ton" a click on the left half of "Effekte" turns it down a step (the
# right half up), and only one row is highlighted: the one the device used
# last points at, which the arrows then change.
#
# Each press is made once and its effect waited for, in the settings file
# or on the screen, with a generous timeout.
#
# Usage: test_options.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

file=$XDG_CONFIG_HOME/vendral/settings.ini
options_title=(312 24 400 56)

# bright_text SHOT CY: the pixels of a row's text drawn white (a highlighted
# row) rather than yellow: bright in the blue channel, across the button.
bright_text() {
  local origin ox oy
  origin=$(e2e_window_origin "$window")
  ox=${origin% *}
  oy=${origin#* }
  convert "$1" -crop "320x24+$((ox + 300))+$((oy + $2 - 12))" +repage -channel B -separate +channel \
    -threshold 75% -format '%[fx:int(mean*w*h)]' info:
}

e2e_open_game
e2e_mouse_move "$window" 512 128
e2e_wait_settled "$shots/menu.png" "$window" 256 96 512 64
e2e_click "$window" 512 320
n=$(e2e_wait_differs "$shots/menu.png" "$shots/options.png" "$window" "${options_title[@]}" 300) ||
  e2e_fail "no options screen after \"Optionen\" ($n pixels)"
e2e_wait_settled "$shots/options.png" "$window" 256 128 512 256
e2e_click "$window" 512 296
n=$(e2e_wait_differs "$shots/options.png" "$shots/controls.png" "$window" 400 90 560 480 2000) ||
  e2e_fail "no controls page after \"Steuerung\" ($n pixels)"
e2e_wait_settled "$shots/controls.png" "$window" 400 90 560 480

# --- Delete on the focused slot -----------------------------------------
# The first arrow shows the highlight on the first slot ("Gehen: oben", W);
# Delete empties it.
e2e_key "$window" Down
n=$(e2e_wait_differs "$shots/controls.png" "$shots/focused.png" "$window" 410 86 180 28 20 30) ||
  e2e_fail "the arrow did not show the highlight on the first slot ($n pixels)"
e2e_key "$window" Delete
e2e_wait_file_has "$file" "bind.walk_up.1 = none"

# --- A right click on a pointer held still -------------------------------
e2e_mouse_move "$window" 500 123
e2e_wait_settled "$shots/still.png" "$window" 410 108 180 28
xdotool click 3
e2e_wait_file_has "$file" "bind.walk_down.1 = none"

# --- "Ton": a click steps down or up, and one highlight -----------------
e2e_key "$window" Escape
e2e_mouse_move "$window" 700 120
e2e_wait_settled "$shots/top.png" "$window" 256 88 512 64
e2e_click "$window" 700 120
n=$(e2e_wait_differs "$shots/top.png" "$shots/sound.png" "$window" "${options_title[@]}" 300) ||
  e2e_fail "no sound page after \"Ton\" ($n pixels)"
e2e_mouse_move "$window" 400 160
e2e_wait_settled "$shots/sound.png" "$window" 256 128 512 256
e2e_click "$window" 400 160
e2e_wait_file_has "$file" "effects_volume = 90"
e2e_click "$window" 620 160
for ((i = 0; i < 300; i++)); do
  grep -q "^effects_volume" "$file" || break
  sleep 0.1
done
! grep -q "^effects_volume" "$file" || e2e_fail "the right half did not step back up to 100 %"

# The pointer rests on "Umgebung"; the first arrow shows the highlight on
# that row, Up moves it to "Effekte": then "Effekte" alone is highlighted,
# and Left turns the effects down, not the ambience.
e2e_mouse_move "$window" 750 256
e2e_wait_settled "$shots/over.png" "$window" 256 128 512 256
e2e_key "$window" Down
e2e_key "$window" Up
n=$(e2e_wait_differs "$shots/over.png" "$shots/keys.png" "$window" 256 128 512 64 100 30) ||
  e2e_fail "Up did not move the highlight to \"Effekte\" ($n pixels)"
e2e_wait_settled "$shots/keys.png" "$window" 256 128 512 256
effects=$(bright_text "$shots/keys.png" 160)
ambience=$(bright_text "$shots/keys.png" 256)
e2e_log "white text pixels: Effekte $effects, Umgebung $ambience"
[ "$effects" -gt 100 ] || e2e_fail "\"Effekte\" is not highlighted ($effects white pixels)"
[ "$ambience" -lt 20 ] ||
  e2e_fail "\"Umgebung\" under the resting pointer stays highlighted beside \"Effekte\" ($ambience)"
e2e_key "$window" Left
e2e_wait_file_has "$file" "effects_volume = 90"
! grep -q "^ambience_volume" "$file" || e2e_fail "the arrow changed the row under the pointer"

e2e_key "$window" Escape
e2e_key "$window" Escape
e2e_key "$window" Escape
e2e_wait_exit 60
