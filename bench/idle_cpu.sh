#!/usr/bin/env bash
# How much CPU the idle main menu uses in a real window: the game should
# sleep in the timer wait for most of each frame.
#
# Usage: bench/idle_cpu.sh PATH/TO/vendral [SECONDS]

. "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_init "$1"
seconds=${2:-10}

e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral)
e2e_mouse_move "$window" 300 300
sleep 1

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_GAME_PID/stat"; }
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
  'BEGIN { printf "idle menu: %.1f %% of one core over %d s\n", 100 * t / hz / s, s }'
e2e_close_window "$window"
e2e_wait_exit 5
