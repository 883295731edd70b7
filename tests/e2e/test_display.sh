#!/usr/bin/env bash
# The window in sizes a player gives it: resized, the picture scales with
# black bars and the buttons answer at their scaled places; F11 makes it
# fullscreen and back; losing the focus pauses play until the next click.
#
# Usage: test_display.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_wm

e2e_open_game

# 1200 × 600: the picture is 800 × 600 (scale 0.78125) at x 200, bars of
# 200 on either side. Game point (gx, gy) is window point
# (200 + gx · 0.78125, gy · 0.78125).
xdotool windowsize "$window" 1200 600
e2e_wait_window_size "$window" 1200x600
park() { e2e_mouse_move "$window" 240 40; }
park
e2e_wait_drawn "$window" 600 300
e2e_screenshot "$shots/menu.png"
read -r r g b <<<"$(e2e_pixel "$shots/menu.png" "$window" 100 300)"
[ "$r$g$b" = "000" ] || e2e_fail "the left bar is not black ($r $g $b)"
read -r r g b <<<"$(e2e_pixel "$shots/menu.png" "$window" 1100 500)"
[ "$r$g$b" = "000" ] || e2e_fail "the right bar is not black ($r $g $b)"

# "Schwierigkeit" (game 512, 128) is at window (600, 100): its text changes.
e2e_click "$window" 600 100
park
e2e_wait_region_change "$shots/menu.png" "$window" 400 75 400 50 50
e2e_log "a click at the scaled place pressed the difficulty button"

# F11: fullscreen on the whole 1280 × 1024 screen, and back.
e2e_key "$window" F11
e2e_wait_window_size "$window" 1280x1024
e2e_screenshot "$shots/fullscreen.png"
e2e_key "$window" F11
e2e_wait_window_size "$window" 1200x600
e2e_log "F11 went fullscreen and back"

# "Spiel starten" (game 512, 416) is at window (600, 325): the buttons
# give way to the game.
e2e_screenshot "$shots/menu_again.png"
e2e_click "$window" 600 325
park
e2e_wait_region_change "$shots/menu_again.png" "$window" 400 300 400 50 1000
e2e_game_running || e2e_fail "the game ended when the game started"

# Focus away: the whole picture dims under the pause sign (a strip of
# floor beside the texts, game 40..200 × 440..560).
e2e_key "$window" w
sleep 0.5
e2e_screenshot "$shots/playing.png"
e2e_focus_away
e2e_wait_region_change "$shots/playing.png" "$window" 232 344 125 94 10000
e2e_screenshot "$shots/paused.png"
# A click resumes: the floor is lit as before.
e2e_click "$window" 240 40
e2e_wait_region_change "$shots/paused.png" "$window" 232 344 125 94 10000
still=$(e2e_region_diff "$shots/playing.png" "$E2E_TMP/now.png" "$window" 232 344 125 94)
[ "$still" -lt 2000 ] || e2e_fail "the floor looks different after resuming ($still pixels)"
e2e_log "focus loss paused the game, a click resumed it"

# Escape leaves the game for the menu, and a second one (once the menu is
# up: two presses in one frame count as one) quits. "Schwierigkeit" (game
# 512, 128) is at window (600, 100).
e2e_screenshot "$shots/before_menu.png"
e2e_key "$window" Escape
e2e_wait_region_change "$shots/before_menu.png" "$window" 400 75 400 50 1000
e2e_key "$window" Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
