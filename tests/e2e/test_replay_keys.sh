#!/usr/bin/env bash
# Watching a replay by keyboard: a game of about 20 s is recorded, opened
# from "Aufzeichnungen", and then Space pauses (the band's middle word turns
# to "weiter"), Right and Left jump 10 s on and back (the time bar grows and
# shrinks by 10 s of its length, exactly, while paused), Left near the start
# goes back to the start, - and + change the speed (the word at the band's
# right end), and Escape goes back to the list it came from.
#
# Usage: test_replay_keys.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

replays=$XDG_DATA_HOME/vendral/replays
e2e_open_game

# A game with nothing happening in it but a few steps: the figures wait
# until attacked, so it runs as long as it is left.
e2e_click_start "$window" "$shots"
e2e_mouse_move "$window" 600 460
xdotool windowfocus --sync "$window"
xdotool keydown d
sleep 0.5
xdotool keyup d
sleep 20
e2e_key "$window" Escape
verified=$(e2e_wait_replay_verified "$replays")
[[ $verified =~ left,\ ([0-9]+):([0-9]+)\ long ]] || e2e_fail "no length in: $verified"
length=$((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
[ "$length" -ge 18 ] || e2e_fail "the game recorded is too short for the 10 s jumps: $verified"

# "Aufzeichnungen", then the replay's line.
e2e_watch_first_replay "$window"

# The band on top: the time bar (y 44 to 56, x 40 to 984), the middle word
# ("Pause" while it runs, "weiter" while paused) and, at the right end, the
# length and the speed ("1x"), or "Pause". The pointer rests below the bar,
# on no word, where it keeps the band shown.
bar_x=40 bar_width=944
middle=(505 6 80 28)
speed=(955 6 57 28)
e2e_mouse_move "$window" 200 90
e2e_wait_settled "$shots/running.png" "$window" "${speed[@]}"

# bar_fill FILE: how many pixels of the time bar's middle row are yellow.
bar_fill() {
  local origin
  origin=$(e2e_window_origin "$window")
  convert "$1" -crop "${bar_width}x1+$((${origin% *} + bar_x))+$((${origin#* } + 50))" +repage \
    -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow -colorspace gray \
    -format '%[fx:round(mean*w)]' info:
}

# wait_fill TEST VALUE: takes screenshots until the bar's fill passes
# `[ FILL TEST VALUE ]`; prints the fill.
wait_fill() { e2e_wait_measure "$1" "$2" "$shots/bar.png" 60 bar_fill "$shots/bar.png"; }

e2e_log "Space pauses"
e2e_key "$window" space
n=$(e2e_wait_differs "$shots/running.png" "$shots/paused.png" "$window" "${middle[@]}" 20) ||
  e2e_fail "Space did not pause: the middle word stayed ($n pixels)"
n=$(e2e_region_diff "$shots/running.png" "$shots/paused.png" "$window" "${speed[@]}")
[ "$n" -gt 20 ] || e2e_fail "paused, yet the band's end shows no \"Pause\" ($n pixels)"
e2e_wait_settled "$shots/paused.png" "$window" 0 0 1024 68
start=$(bar_fill "$shots/paused.png")
# 10 s of the replay on the bar, for a length of `length` to `length`+1 s.
least=$((bar_width * 10 / (length + 1) - 3)) most=$((bar_width * 10 / length + 3))
e2e_log "paused at $start of $bar_width pixels; 10 s are $least to $most"

e2e_log "Right jumps 10 s on"
e2e_key "$window" Right
on=$(wait_fill -gt $((start + least / 2))) || e2e_fail "Right did not jump on (the bar stays at $on)"
[ $((on - start)) -ge "$least" ] && [ $((on - start)) -le "$most" ] ||
  e2e_fail "Right moved the bar by $((on - start)) pixels, not 10 s ($least to $most)"

e2e_log "Left jumps 10 s back, to the moment it was paused at"
e2e_key "$window" Left
back=$(wait_fill -lt $((on - least / 2))) || e2e_fail "Left did not jump back (the bar stays at $back)"
[ $((back - start)) -ge -1 ] && [ $((back - start)) -le 1 ] ||
  e2e_fail "Left led to $back pixels, not back to $start: the pause did not hold"

e2e_log "Left within the first 10 s goes back to the start"
e2e_key "$window" Left
zero=$(wait_fill -le 1) || e2e_fail "Left near the start left the bar at $zero pixels"

e2e_log "Space goes on; - and + change the speed"
e2e_key "$window" space
n=$(e2e_wait_like "$shots/running.png" "$shots/running2.png" "$window" "${middle[@]}" 8) ||
  e2e_fail "Space did not go on: the middle word stayed \"weiter\" ($n pixels)"
n=$(e2e_wait_like "$shots/running.png" "$shots/speed1.png" "$window" "${speed[@]}" 8) ||
  e2e_fail "going on, the band's end does not show 1x ($n pixels)"
e2e_key "$window" minus
n=$(e2e_wait_differs "$shots/running.png" "$shots/slower.png" "$window" "${speed[@]}" 20) ||
  e2e_fail "- did not change the speed shown ($n pixels)"
e2e_key "$window" plus
n=$(e2e_wait_like "$shots/running.png" "$shots/speed1again.png" "$window" "${speed[@]}" 8) ||
  e2e_fail "+ after - did not show 1x again ($n pixels)"
e2e_key "$window" plus
n=$(e2e_wait_differs "$shots/running.png" "$shots/faster.png" "$window" "${speed[@]}" 20) ||
  e2e_fail "+ did not change the speed shown ($n pixels)"
n=$(e2e_region_diff "$shots/slower.png" "$shots/faster.png" "$window" "${speed[@]}")
[ "$n" -gt 20 ] || e2e_fail "faster and slower show the same ($n pixels)"

e2e_log "Escape goes back to the list"
e2e_leave_replay_for_list "$window"
e2e_close_window "$window"
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"
echo "PASS"
