#!/usr/bin/env bash
# What the game plays, heard through SDL's disk audio driver: before the
# player's first cast only the quiet ambient loop sounds; the cast is a clear
# burst above it. Nothing reaches full scale.
#
# Usage: test_sound.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v sox >/dev/null || e2e_fail "sox is not installed"

out=$E2E_TMP/sound.raw
e2e_audio_to "$out"
e2e_start_game "$E2E_BIN" "$(dirname "$E2E_BIN")"
window=$(e2e_wait_window Vendral)
second=$(e2e_audio_seconds_bytes 1)

# The sound starts before the window opens. A click the game does not see
# yet (a busy machine, a window just mapped) is tried again while no click
# sound has been heard: the game is still in the menu then.
e2e_audio_wait "$out" $(($(e2e_audio_bytes "$out") + second))
started=""
for attempt in 1 2 3; do
  from=$(e2e_audio_bytes "$out")
  e2e_click "$window" 512 416 # "Spiel starten"
  e2e_audio_wait "$out" $((from + 3 * second))
  read -r click_peak _ <<<"$(e2e_audio_levels "$out" "$from" "$(e2e_audio_bytes "$out")")"
  if awk -v p="$click_peak" 'BEGIN { exit !(p > 0.15) }'; then
    started=yes
    break
  fi
  e2e_log "click $attempt on \"Spiel starten\" not heard (peak $click_peak)"
done
[ -n "$started" ] || e2e_fail "the menu button's click is never heard"
# Past the click: only the air of the dungeon.
mark=$(e2e_audio_bytes "$out")
e2e_key "$window" 1  # light attack towards the pointer
e2e_audio_wait_peak "$out" "$mark" 0.2
e2e_audio_wait "$out" $(($(e2e_audio_bytes "$out") + second))
end=$(e2e_audio_bytes "$out")
e2e_close_window "$window"
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"

read -r before_peak before_rms <<<"$(e2e_audio_levels "$out" $((mark - second)) "$mark")"
read -r after_peak after_rms <<<"$(e2e_audio_levels "$out" "$mark" "$end")"
read -r whole_peak _ <<<"$(e2e_audio_levels "$out" 0 "$end")"
e2e_log "before the cast: peak $before_peak, RMS $before_rms; after: peak $after_peak, RMS $after_rms; whole session: peak $whole_peak"

awk -v p="$before_peak" -v r="$before_rms" 'BEGIN { exit !(r > 0.002 && p < 0.18) }' ||
  e2e_fail "before the cast the ambient loop should sound quietly (peak $before_peak, RMS $before_rms)"
awk -v a="$after_peak" -v b="$before_peak" 'BEGIN { exit !(a > 0.2 && a > 1.6 * b) }' ||
  e2e_fail "no burst after the cast (peak $after_peak against $before_peak before)"
awk -v p="$whole_peak" 'BEGIN { exit !(p < 0.99) }' || e2e_fail "the session clips (peak $whole_peak)"
