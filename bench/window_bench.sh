#!/usr/bin/env bash
# Frames per second and CPU of the real game in a real window (Xvfb), driven
# with real input (xdotool), in two situations:
#   menu:  the main menu with the mouse at rest; the game should present few
#          frames (the still screen stays on show) and sleep most of the time;
#   fight: a game started from the menu as a player starts it, then fought
#          for two seconds (so the minions are alerted) and the measured
#          time: the mouse sweeps over the three groups of minions and the
#          floor between, clicks cast, 1 to 5 and E, R, F cast, and W, A, S, D
#          walk to and fro. On "leicht" the player lasts about half a minute;
#          a fight that ends before the measured time is over is reported.
# The frames come from the game's own frame log (VENDRAL_FRAME_LOG): "fps"
# counts the frames it presented, "still" the frames that left the still
# screen on show. CPU is the game's user and system time from /proc over the
# measured seconds, in % of one core.
#
# Usage: bench/window_bench.sh [-n RUNS] [--menu-only] [--difficulty NAME] [--shot FILE]
#                               PATH/TO/vendral [SECONDS]
#   -n RUNS          runs, each with a freshly started game (default 1); with
#                    more than one the medians follow
#   --menu-only      measures the idle main menu alone
#   --difficulty D   the fight's difficulty: leicht (default), mittel or
#                    schwer (busier, but the player loses within seconds)
#   --shot FILE      saves a screenshot of the first run's fight, taken right
#                    after its measured seconds
#   SECONDS          measured seconds of each situation (default 10)
#
# The sound plays into a file (SDL's disk driver), so the mixer costs what it
# costs a player; set SDL_AUDIODRIVER to choose another driver.

runs=1
menu_only=""
shot=""
difficulty=leicht
while [ $# -gt 0 ]; do
  case $1 in
    -n)
      runs=${2:-}
      shift 2 || true
      ;;
    --menu-only)
      menu_only=1
      shift
      ;;
    --difficulty)
      difficulty=${2:-}
      shift 2 || true
      ;;
    --shot)
      shot=${2:-}
      shift 2 || true
      ;;
    -*)
      echo "window_bench: unknown option $1" >&2
      exit 2
      ;;
    *) break ;;
  esac
done
if ! [[ $runs =~ ^[1-9][0-9]*$ ]] || ! [[ $difficulty =~ ^(leicht|mittel|schwer)$ ]] ||
  [ $# -lt 1 ] || ! [[ ${2:-10} =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [-n RUNS] [--menu-only] [--difficulty leicht|mittel|schwer] [--shot FILE]" \
    "PATH/TO/vendral [SECONDS]" >&2
  exit 2
fi
[ -z "$shot" ] || shot=$(cd "$(dirname "$shot")" && pwd)/$(basename "$shot")

. "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_init "$1"
seconds=${2:-10}
if [ -z "${SDL_AUDIODRIVER:-}" ]; then
  e2e_audio_to "$E2E_TMP/sound.raw"
fi
ticks_per_second=$(getconf CLK_TCK)

now_micros() { date +%s%6N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_GAME_PID/stat"; }
load_average() { uptime | sed 's/.*load average: *//'; }

# A measured stretch: call measure_begin, do (or wait), call measure_end;
# the results are in the variables m_*.
measure_begin() {
  m_from=$(now_micros)
  m_cpu=$(cpu_ticks)
}
measure_end() {
  m_to=$(now_micros)
  m_cpu=$(($(cpu_ticks) - m_cpu))
  m_load=$(load_average)
}

# frames LOG FROM TO: prints "SHOWN STILL P50_MS P95_MS P99_MS OVER_20_MS",
# the frames of the log between the two moments (microseconds), the time
# between two shown frames in that stretch and the share of those intervals
# longer than 20 ms, in %.
frames() {
  awk -v from="$2" -v to="$3" '
    $1 < from || $1 > to { next }
    $2 == "still" { still++; next }
    $2 == "shown" {
      if (shown++) print "gap", ($1 - last) / 1000
      last = $1
    }
    END { print "count", shown + 0, still + 0 }' "$1" |
    sort -k1,1 -k2,2n |
    awk '$1 == "gap" { gap[n++] = $2; if ($2 > 20) over++ }
      $1 == "count" { shown = $2; still = $3 }
      END {
        p50 = n ? gap[int((n - 1) * 0.50 + 0.5)] : 0
        p95 = n ? gap[int((n - 1) * 0.95 + 0.5)] : 0
        p99 = n ? gap[int((n - 1) * 0.99 + 0.5)] : 0
        printf "%d %d %.1f %.1f %.1f %.1f\n", shown, still, p50, p95, p99, n ? 100 * over / n : 0
      }'
}

# One figure per situation and run, for the medians.
menu_fps=() menu_still=() menu_cpu=()
fight_fps=() fight_p50=() fight_p95=() fight_p99=() fight_over=() fight_cpu=()

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
per_second() { awk -v n="$1" -v us="$2" 'BEGIN { printf "%.1f", n * 1e6 / us }'; }
core_percent() { awk -v t="$1" -v hz="$ticks_per_second" -v us="$2" 'BEGIN { printf "%.1f", 100 * t / hz / (us / 1e6) }'; }

menu_line() {  # LABEL FPS STILL_PER_S CPU LOAD
  printf '%s menu:  %5s fps shown, %5s still frames/s, %5s %% of one core; load average %s\n' "$@"
}
fight_line() {  # LABEL FPS P50 P95 P99 OVER_20 CPU LOAD
  printf '%s fight: %5s fps shown, frame interval p50 %s ms, p95 %s ms, p99 %s ms, %5s %% over 20 ms, %5s %% of one core; load average %s\n' "$@"
}

# The fight's input: where the mouse aims and the keys pressed on the way.
# The aims are the groups at (190, 160), (512, 330) and (834, 500) and the
# floor between; not the boss at (834, 160), who joins only when a stray shot
# alerts him. Every aim lies clear of the menu's and the end screen's buttons
# (x 256 to 767 in the rows around y 128, 224, 416 and 512), so if the fight
# ends early a stray click starts or quits nothing.
aims=("190 160" "512 320" "834 500" "600 300" "200 250" "900 420" "512 290" "160 420" "834 560"
  "400 330")
casts=(1 1 2 e 1 3 1 4 e 1 5 r 1 f)
walks=(d w a s d s a w)

# fight_step I: one moment of the fight: sweep the mouse to the next aim,
# click, press a spell key, take a short step.
fight_step() {
  local i=$1 aim x y
  aim=${aims[i % ${#aims[@]}]}
  x=$((${aim% *} + RANDOM % 41 - 20))
  y=$((${aim#* } + RANDOM % 41 - 20))
  xdotool mousemove --window "$window" $(((x + 190) / 2)) $(((y + 500) / 2)) sleep 0.03 \
    mousemove --window "$window" "$x" "$y" click 1 key "${casts[i % ${#casts[@]}]}" \
    keydown "${walks[i % ${#walks[@]}]}" sleep 0.12 keyup "${walks[i % ${#walks[@]}]}"
}

fight_for() {  # SECONDS
  local end=$(($(now_micros) + $1 * 1000000))
  while [ "$(now_micros)" -lt "$end" ]; do
    e2e_game_running || e2e_fail "the game ended during the fight"
    fight_step "$step"
    step=$((step + 1))
  done
}

# The difficulty button steps through "leicht", "mittel" and "schwer"; each
# click is repeated until the button shows the change.
choose_difficulty() {
  local clicks i n
  case $difficulty in
    leicht) clicks=0 ;;
    mittel) clicks=1 ;;
    schwer) clicks=2 ;;
  esac
  e2e_mouse_move "$window" 512 128
  for ((i = 0; i < clicks; i++)); do
    e2e_wait_settled "$E2E_TMP/difficulty.png" "$window" 256 96 512 64
    e2e_click "$window" 512 128
    n=$(e2e_wait_differs "$E2E_TMP/difficulty.png" "$E2E_TMP/chosen.png" "$window" 256 96 512 64 100) ||
      e2e_fail "the difficulty button did not change ($n pixels)"
  done
}

# Escape leaves the fight for the menu and quits from the menu; it is
# repeated until the game has gone.
quit_game() {
  local i j
  for ((i = 0; i < 30; i++)); do
    e2e_game_running || break
    e2e_key "$window" Escape 2>/dev/null || true
    for ((j = 0; j < 10; j++)); do
      e2e_game_running || break
      sleep 0.1
    done
  done
  e2e_wait_exit 5
}

for ((run = 1; run <= runs; run++)); do
  label="run $run/$runs"
  log=$E2E_TMP/frames_$run.log
  export VENDRAL_FRAME_LOG=$log
  e2e_start_game "$E2E_BIN" "$E2E_TMP"
  window=$(e2e_wait_window Vendral 60)

  # The menu at rest, the mouse on the floor between the buttons.
  e2e_mouse_move "$window" 300 300
  e2e_wait_settled "$E2E_TMP/menu.png" "$window" 100 80 880 500
  measure_begin
  sleep "$seconds"
  measure_end
  menu=("$m_from" "$m_to" "$m_cpu" "$m_load")

  if [ -z "$menu_only" ]; then
    choose_difficulty
    e2e_mouse_move "$window" 512 416
    e2e_wait_settled "$E2E_TMP/hover.png" "$window" 256 384 512 64
    e2e_click "$window" 512 416
    n=$(e2e_wait_differs "$E2E_TMP/hover.png" "$E2E_TMP/started.png" "$window" 256 384 512 64 1000) ||
      e2e_fail "\"Spiel starten\" did not start a game ($n pixels)"
    xdotool windowfocus --sync "$window"
    step=0
    fight_for 2  # every group alerted before the measuring starts
    measure_begin
    fight_for "$seconds"
    measure_end
    fight=("$m_from" "$m_to" "$m_cpu" "$m_load")
    if [ -n "$shot" ] && [ "$run" -eq 1 ]; then
      e2e_screenshot "$shot"
    fi
  fi

  quit_game
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the game ended with exit code $E2E_EXIT_CODE"
  [ -s "$log" ] || e2e_fail "the game wrote no frame log to $log"

  read -r shown still _ _ < <(frames "$log" "${menu[0]}" "${menu[1]}")
  us=$((menu[1] - menu[0]))
  menu_fps+=("$(per_second "$shown" "$us")")
  menu_still+=("$(per_second "$still" "$us")")
  menu_cpu+=("$(core_percent "${menu[2]}" "$us")")
  menu_line "$label" "${menu_fps[-1]}" "${menu_still[-1]}" "${menu_cpu[-1]}" "${menu[3]}"

  if [ -z "$menu_only" ]; then
    read -r shown still p50 p95 p99 over < <(frames "$log" "${fight[0]}" "${fight[1]}")
    us=$((fight[1] - fight[0]))
    fight_fps+=("$(per_second "$shown" "$us")")
    fight_p50+=("$p50")
    fight_p95+=("$p95")
    fight_p99+=("$p99")
    fight_over+=("$over")
    fight_cpu+=("$(core_percent "${fight[2]}" "$us")")
    fight_line "$label" "${fight_fps[-1]}" "$p50" "$p95" "$p99" "$over" "${fight_cpu[-1]}" "${fight[3]}"
    # The fight never shows a still screen; one means it ended early (the
    # player lost) and the figures after it are the end screen's or the menu's.
    [ "$still" -eq 0 ] || echo "$label fight: warning: $still still frames, the fight ended early" >&2
  fi
done

if [ "$runs" -gt 1 ]; then
  label="median of $runs"
  menu_line "$label" "$(median "${menu_fps[@]}")" "$(median "${menu_still[@]}")" \
    "$(median "${menu_cpu[@]}")" "$(load_average)"
  if [ -z "$menu_only" ]; then
    fight_line "$label" "$(median "${fight_fps[@]}")" "$(median "${fight_p50[@]}")" \
      "$(median "${fight_p95[@]}")" "$(median "${fight_p99[@]}")" "$(median "${fight_over[@]}")" \
      "$(median "${fight_cpu[@]}")" "$(load_average)"
  fi
fi
