# Helpers for the end-to-end tests: a private X server (Xvfb), the real game
# in it, and what a player does and sees (xdotool, ImageMagick).
# Sourced by tests/e2e/test_*.sh, which CTest runs as
#   bash tests/e2e/test_NAME.sh PATH/TO/vendral
#
# A script starts with
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$@"
# and then uses the e2e_* functions below. On exit, for whatever reason, the
# game and the X server are stopped and the scratch folder is removed.
#
# Window coordinates are the game's (0..1023, 0..767, y down).

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_BIN=""         # the game binary under test (absolute path)
E2E_TMP=""         # scratch folder of this run
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_GAME_OUT=""    # the running game's stdout and stderr files
E2E_GAME_ERR=""
E2E_EXIT_CODE=""   # set by e2e_wait_exit
E2E_SCREEN=1280x1024x24  # the X server's screen
E2E_XVFB_OPTIONS=""      # and further options of its

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_GAME_ERR" ] && [ -s "$E2E_GAME_ERR" ]; then
    echo "--- the game's stderr:" >&2
    cat "$E2E_GAME_ERR" >&2
  fi
  exit 1
}

e2e_cleanup() {
  local status=$?
  e2e_stop_game
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
  fi
  if [ -n "$E2E_TMP" ]; then
    # E2E_KEEP=1 keeps the screenshots for a look at what went wrong.
    if [ -n "${E2E_KEEP:-}" ]; then
      echo "e2e: screenshots kept in $E2E_TMP" >&2
    else
      rm -rf "$E2E_TMP"
    fi
  fi
  exit "$status"
}

# e2e_init BINARY: checks the tools, makes the scratch folder, starts Xvfb.
e2e_init() {
  [ $# -ge 1 ] || e2e_fail "usage: $0 PATH/TO/vendral"
  E2E_BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -x "$E2E_BIN" ] || e2e_fail "no game binary at $1"
  local tool
  for tool in Xvfb xdotool xprop import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
  done
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vendral_e2e.XXXXXX")
  trap e2e_cleanup EXIT
  # The game keeps the player's settings; a test's stay in its own folder,
  # never in the real home.
  export XDG_CONFIG_HOME=$E2E_TMP/config XDG_DATA_HOME=$E2E_TMP/data
  # Each test is a first start: the menu straight away, not the guide.
  export VENDRAL_NO_FIRST_GUIDE=1
  trap 'exit 130' INT TERM
  e2e_start_xvfb
}

# Starts Xvfb on a display it picks itself (so parallel runs never clash)
# and exports DISPLAY. A server that says it is ready but cannot be reached
# (on a busy machine another run's server may still hold the display's
# socket while it goes) is replaced by a fresh one.
e2e_start_xvfb() {
  local attempt number fifo
  for attempt in 1 2 3; do
    fifo=$E2E_TMP/displayfd$attempt
    rm -f "$fifo"
    mkfifo "$fifo"
    # shellcheck disable=SC2086 # the options are words
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp $E2E_XVFB_OPTIONS 3>"$fifo" \
      2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    number=""
    read -r -t 20 number <"$fifo" || true
    [ -n "$number" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$number"
    if xprop -root >/dev/null 2>&1; then
      e2e_log "Xvfb on $DISPLAY"
      return 0
    fi
    e2e_log "Xvfb on $DISPLAY cannot be reached; starting another"
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  done
  e2e_fail "no reachable Xvfb after 3 tries: $(cat "$E2E_TMP/xvfb.log")"
}

# e2e_new_xvfb SCREEN [OPTIONS]: replaces the X server with one of another
# screen size (WIDTHxHEIGHTxDEPTH) and Xvfb options, the game stopped first.
e2e_new_xvfb() {
  e2e_stop_game
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_SCREEN=$1
  E2E_XVFB_OPTIONS=${2:-}
  e2e_start_xvfb
}

# e2e_ensure_xvfb: a long test calls this before starting a game: when its X
# server no longer answers (seen on a busy machine while other runs' servers
# come and go), it is replaced by a fresh one.
e2e_ensure_xvfb() {
  xprop -root >/dev/null 2>&1 && return 0
  e2e_log "Xvfb on $DISPLAY stopped answering; starting another"
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  e2e_start_xvfb
}

# e2e_start_game BINARY WORKDIR: starts the game from WORKDIR in the
# background; its output goes to $E2E_GAME_OUT and $E2E_GAME_ERR.
e2e_start_game() {
  local bin=$1 workdir=$2
  E2E_GAME_OUT=$E2E_TMP/game.out
  E2E_GAME_ERR=$E2E_TMP/game.err
  E2E_EXIT_CODE=""
  (cd "$workdir" && exec "$bin") >"$E2E_GAME_OUT" 2>"$E2E_GAME_ERR" &
  E2E_GAME_PID=$!
}

# e2e_open_game: starts the game from $E2E_TMP and waits for its window;
# sets `window` to it and `shots` to $E2E_TMP for the screenshots.
e2e_open_game() {
  e2e_start_game "$E2E_BIN" "$E2E_TMP"
  window=$(e2e_wait_window Vendral)
  shots=$E2E_TMP
}

# e2e_click_start WINDOW SHOTS: points at "Spiel starten" in the menu, waits
# until the menu stands still there (SHOTS/menu.png), clicks and waits until
# the button gave way to the game (SHOTS/started.png).
e2e_click_start() {
  local win=$1 dir=$2 n
  e2e_mouse_move "$win" 512 416
  e2e_wait_settled "$dir/menu.png" "$win" 256 384 512 64
  e2e_click "$win" 512 416
  n=$(e2e_wait_differs "$dir/menu.png" "$dir/started.png" "$win" 256 384 512 64 1000) ||
    e2e_fail "\"Spiel starten\" did not start a game ($n pixels)"
}

e2e_game_running() {
  [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null
}

# e2e_wait_file_has FILE LINE [SECONDS]: waits until FILE holds LINE while
# the game runs (60 s by default).
e2e_wait_file_has() {
  local file=$1 line=$2 seconds=${3:-60} i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -qxF "$line" "$file" 2>/dev/null && return 0
    e2e_game_running || e2e_fail "the game ended before $file held \"$line\""
    sleep 0.1
  done
  e2e_fail "$file never held \"$line\": $(tr '\n' '|' <"$file" 2>/dev/null)"
}

# Stops the game if it still runs (a test that failed half-way).
e2e_stop_game() {
  if [ -n "$E2E_GAME_PID" ]; then
    kill "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
  fi
}

# e2e_wait_exit [SECONDS]: waits for the game to end; sets E2E_EXIT_CODE.
e2e_wait_exit() {
  local seconds=${1:-10} i
  for ((i = 0; i < seconds * 10; i++)); do
    if ! e2e_game_running; then
      local code=0
      wait "$E2E_GAME_PID" || code=$?
      E2E_EXIT_CODE=$code
      E2E_GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the game did not exit within $seconds s"
}

# e2e_wait_window NAME [SECONDS]: prints the id of the visible window titled
# exactly NAME once it is there; fails if the game exits first.
e2e_wait_window() {
  local name=$1 seconds=${2:-20} i id
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    e2e_game_running || e2e_fail "the game exited before its window \"$name\" appeared"
    sleep 0.1
  done
  e2e_fail "no window \"$name\" within $seconds s"
}

# e2e_window_size WINDOW: prints "WIDTHxHEIGHT".
e2e_window_size() {
  local WIDTH="" HEIGHT="" X="" Y="" SCREEN="" WINDOW=""
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
}

# e2e_window_origin WINDOW: prints "X Y", the window's top-left on the screen.
e2e_window_origin() {
  local WIDTH="" HEIGHT="" X="" Y="" SCREEN="" WINDOW=""
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}

# e2e_close_window WINDOW: asks the window to close as a window manager
# would (WM_DELETE_WINDOW). `xdotool windowclose` destroys the window
# instead, which the game sees as a broken connection, not a request.
e2e_close_window() {
  local helper=${VENDRAL_X11_CLOSE:-$(dirname "$E2E_BIN")/x11_close}
  [ -x "$helper" ] || e2e_fail "no close helper at $helper (built with the game)"
  "$helper" "$1" || e2e_fail "cannot send the close request to window $1"
}

# Input, in window coordinates. Without a window manager nothing gives the
# window the keyboard focus, so e2e_key sets it first.
e2e_mouse_move() { xdotool mousemove --window "$1" "$2" "$3"; }
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3"
  xdotool click 1
}
e2e_key() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}

# e2e_screenshot FILE: the whole screen, as a player sees it.
e2e_screenshot() { import -window root "$1"; }

# e2e_pixel FILE WINDOW X Y: prints "R G B" (0..255) of window pixel (X, Y)
# in a screenshot taken with e2e_screenshot.
e2e_pixel() {
  local file=$1 origin hex
  origin=$(e2e_window_origin "$2")
  hex=$(convert "$file" -crop "1x1+$((${origin% *} + $3))+$((${origin#* } + $4))" +repage \
    -depth 8 -format '%[hex:p{0,0}]' info:)
  echo "$((16#${hex:0:2})) $((16#${hex:2:2})) $((16#${hex:4:2}))"
}

# e2e_region_diff FILE1 FILE2 WINDOW X Y W H: prints how many pixels of the
# window rectangle differ between two screenshots (more than a few levels).
e2e_region_diff() {
  local a=$1 b=$2 origin ox oy geometry
  origin=$(e2e_window_origin "$3")
  ox=${origin% *}
  oy=${origin#* }
  geometry="${6}x${7}+$((ox + $4))+$((oy + $5))"
  convert "$a" -crop "$geometry" +repage "$E2E_TMP/region_a.png"
  convert "$b" -crop "$geometry" +repage "$E2E_TMP/region_b.png"
  compare -metric AE -fuzz 2% "$E2E_TMP/region_a.png" "$E2E_TMP/region_b.png" null: 2>&1 |
    sed 's/ .*//' || true
}

# --- Window size, fullscreen and focus ---------------------------------

# e2e_start_wm: starts a small window manager on the test's X server, for
# what only a window manager does (fullscreen). It ends with the X server.
e2e_start_wm() {
  command -v evilwm >/dev/null || e2e_fail "evilwm is not installed"
  evilwm -fn fixed >"$E2E_TMP/wm.log" 2>&1 &
  local i
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  e2e_fail "the window manager did not start: $(cat "$E2E_TMP/wm.log")"
}

# e2e_wait_window_size WINDOW WIDTHxHEIGHT [SECONDS]: waits until the
# window has that size.
e2e_wait_window_size() {
  local window=$1 want=$2 seconds=${3:-20} size=""
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    size=$(e2e_window_size "$window")
    [ "$size" = "$want" ] && return 0
    sleep 0.1
  done
  e2e_fail "window $window is $size, not $want, after $seconds s"
}

# e2e_wait_drawn WINDOW X Y [SECONDS]: waits until window pixel (X, Y) is
# no longer black: the game has shown its first frame there.
e2e_wait_drawn() {
  local window=$1 x=$2 y=$3 seconds=${4:-20} rgb=""
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    e2e_screenshot "$E2E_TMP/drawn.png"
    rgb=$(e2e_pixel "$E2E_TMP/drawn.png" "$window" "$x" "$y")
    [ "$rgb" != "0 0 0" ] && return 0
    sleep 0.2
  done
  e2e_fail "window pixel ($x, $y) still black after $seconds s"
}

# e2e_focus_away: takes the keyboard focus from every window, as switching
# to another program does.
e2e_focus_away() {
  local root
  root=$(xwininfo -root | awk '/Window id/ {print $4}')
  xdotool windowfocus "$root"
}

# e2e_wait_region_change FILE WINDOW X Y W H MIN_PIXELS [SECONDS]: takes
# screenshots until at least MIN_PIXELS of the window rectangle differ from
# the screenshot FILE; the last one is left in $E2E_TMP/now.png.
e2e_wait_region_change() {
  local file=$1 window=$2 x=$3 y=$4 w=$5 h=$6 min=$7 seconds=${8:-20} changed=0
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    e2e_screenshot "$E2E_TMP/now.png"
    changed=$(e2e_region_diff "$file" "$E2E_TMP/now.png" "$window" "$x" "$y" "$w" "$h")
    [ "$changed" -ge "$min" ] && return 0
    sleep 0.25
  done
  e2e_fail "only $changed pixels of ($x, $y, $w x $h) changed within $seconds s (wanted $min)"
}

# Waiting for what the screen should show. The game may be slow to draw on a
# busy machine, so these take screenshots until the condition holds or the
# timeout (default 60 s) passes; they never rely on a fixed pause.

# e2e_region_drawn FILE WINDOW X Y W H: true when the region of a screenshot
# is not all black (the game has drawn there).
e2e_region_drawn() {
  local origin ox oy mean
  origin=$(e2e_window_origin "$2")
  ox=${origin% *}
  oy=${origin#* }
  mean=$(convert "$1" -crop "${5}x${6}+$((ox + $3))+$((oy + $4))" +repage \
    -colorspace gray -format '%[fx:int(mean*1000)]' info:)
  [ "$mean" -gt 5 ]
}

# e2e_wait_settled FILE WINDOW X Y W H [SECONDS]: waits until the region is
# drawn and shows the same in two screenshots in a row; the last is left in
# FILE.
e2e_wait_settled() {
  local file=$1 window=$2 x=$3 y=$4 w=$5 h=$6 seconds=${7:-60}
  local prev=$E2E_TMP/settle_prev.png end=$((SECONDS + seconds)) n
  e2e_screenshot "$prev"
  while ((SECONDS < end)); do
    sleep 0.2
    e2e_screenshot "$file"
    n=$(e2e_region_diff "$prev" "$file" "$window" "$x" "$y" "$w" "$h")
    if [ "$n" -le 2 ] && e2e_region_drawn "$file" "$window" "$x" "$y" "$w" "$h"; then
      return 0
    fi
    cp "$file" "$prev"
  done
  e2e_fail "the region ${w}x$h at ($x, $y) did not settle within $seconds s"
}

# e2e_wait_count TEST LIMIT BASE FILE WINDOW X Y W H [SECONDS]: takes
# screenshots into FILE until the count of region pixels that differ from the
# screenshot BASE passes `[ COUNT TEST LIMIT ]` (TEST: -gt, -lt, ...), then
# prints the count. Returns 1 (printing the last count) when that does not
# happen in time.
e2e_wait_count() {
  local test=$1 limit=$2 base=$3 file=$4 window=$5 x=$6 y=$7 w=$8 h=$9 seconds=${10:-60}
  e2e_wait_measure "$test" "$limit" "$file" "$seconds" \
    e2e_region_diff "$base" "$file" "$window" "$x" "$y" "$w" "$h"
}

# e2e_wait_measure TEST LIMIT FILE SECONDS COMMAND...: takes screenshots
# into FILE until what COMMAND (which reads FILE) prints passes
# `[ VALUE TEST LIMIT ]`, then prints the value. Returns 1 (printing the
# last value) when that does not happen within SECONDS.
e2e_wait_measure() {
  local test=$1 limit=$2 file=$3 seconds=$4
  shift 4
  local end=$((SECONDS + seconds)) n=0
  while :; do
    e2e_screenshot "$file"
    n=$("$@")
    if [ "$n" "$test" "$limit" ]; then
      echo "$n"
      return 0
    fi
    ((SECONDS < end)) || break
    sleep 0.1
  done
  echo "$n"
  return 1
}

# e2e_wait_differs BASE FILE WINDOW X Y W H MIN [SECONDS]: waits until more
# than MIN pixels of the region differ from the screenshot BASE; the
# screenshot that shows it is left in FILE and the count is printed.
e2e_wait_differs() { e2e_wait_count -gt "$8" "$1" "$2" "$3" "$4" "$5" "$6" "$7" "${9:-60}"; }

# e2e_wait_like BASE FILE WINDOW X Y W H MAX [SECONDS]: waits until fewer than
# MAX pixels of the region differ from the screenshot BASE; as
# e2e_wait_differs otherwise.
e2e_wait_like() { e2e_wait_count -lt "$8" "$1" "$2" "$3" "$4" "$5" "$6" "$7" "${9:-60}"; }

# --- Sound ------------------------------------------------------------------
# With SDL's disk audio driver the game writes what its mixer plays to a raw
# file (signed 16-bit, 2 channels, 22050 Hz) at the pace it plays it, so a
# byte offset in the file is a moment of the session.
E2E_AUDIO_FRAME_BYTES=4
E2E_AUDIO_RATE=22050

# e2e_audio_to FILE: the games started after this write their sound to FILE.
e2e_audio_to() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$1
}

# e2e_audio_bytes FILE: prints how many bytes of sound the game has written.
e2e_audio_bytes() {
  if [ -f "$1" ]; then stat -c %s "$1"; else echo 0; fi
}

# e2e_audio_wait FILE BYTES [SECONDS]: waits until FILE holds BYTES.
e2e_audio_wait() {
  local file=$1 bytes=$2 seconds=${3:-30} i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(e2e_audio_bytes "$file")" -ge "$bytes" ] && return 0
    e2e_game_running || e2e_fail "the game exited while playing sound"
    sleep 0.1
  done
  e2e_fail "the game wrote no more than $(e2e_audio_bytes "$file") of $bytes bytes of sound in $seconds s"
}

# e2e_audio_seconds_bytes SECONDS: prints the bytes of that much sound.
e2e_audio_seconds_bytes() {
  awk -v s="$1" -v r=$E2E_AUDIO_RATE -v f=$E2E_AUDIO_FRAME_BYTES 'BEGIN { printf "%d", s * r * f }'
}

# e2e_audio_levels FILE FROM_BYTE TO_BYTE: prints "PEAK RMS" of that part,
# both as fractions of full scale (0..1), measured by sox.
e2e_audio_levels() {
  local file=$1 from=$(($2 / E2E_AUDIO_FRAME_BYTES)) to=$(($3 / E2E_AUDIO_FRAME_BYTES)) stats
  stats=$(sox -t raw -r $E2E_AUDIO_RATE -e signed -b 16 -c 2 "$file" -n \
    trim "${from}s" "$((to - from))s" stats 2>&1) || e2e_fail "sox cannot read $file: $stats"
  echo "$stats" | awk '/^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 }
    END { printf "%.4f %.4f\n", 10 ^ (pk / 20), 10 ^ (rms / 20) }'
}

# e2e_audio_wait_peak FILE FROM_BYTE PEAK [SECONDS]: waits until the sound
# written since FROM_BYTE reaches PEAK (a fraction of full scale): the game
# has played what the test waits for, however busy the machine is.
e2e_audio_wait_peak() {
  local file=$1 from=$2 peak=$3 seconds=${4:-30} i now level
  for ((i = 0; i < seconds * 4; i++)); do
    now=$(e2e_audio_bytes "$file")
    if [ "$now" -gt $((from + 4 * E2E_AUDIO_FRAME_BYTES)) ]; then
      level=$(e2e_audio_levels "$file" "$from" "$now")
      awk -v l="${level% *}" -v p="$peak" 'BEGIN { exit !(l >= p) }' && return 0
    fi
    e2e_game_running || e2e_fail "the game exited while playing sound"
    sleep 0.25
  done
  e2e_fail "no sound of peak $peak within $seconds s (only ${level% *})"
}

# e2e_choose_mittel WINDOW: one click on the menu's difficulty button, from
# "leicht" to "mittel". The button as it then shows is left in
# $E2E_TMP/mittel.png, to compare with later.
e2e_choose_mittel() {
  local window=$1 n
  e2e_mouse_move "$window" 512 128
  e2e_wait_settled "$E2E_TMP/leicht.png" "$window" 256 96 512 64
  e2e_click "$window" 512 128
  n=$(e2e_wait_differs "$E2E_TMP/leicht.png" "$E2E_TMP/mittel.png" "$window" 256 96 512 64 50) ||
    e2e_fail "the difficulty did not change ($n pixels)"
  e2e_wait_settled "$E2E_TMP/mittel.png" "$window" 256 96 512 64
}

# e2e_quit_from_mittel_menu WINDOW: waits until the menu is back, its
# difficulty button as e2e_choose_mittel left it, then Escape quits; fails
# unless the game ends with status 0.
e2e_quit_from_mittel_menu() {
  local window=$1 n
  e2e_mouse_move "$window" 512 128
  n=$(e2e_wait_like "$E2E_TMP/mittel.png" "$E2E_TMP/menu_again.png" "$window" 256 96 512 64 20) ||
    e2e_fail "Escape did not lead back to the menu ($n pixels differ)"
  e2e_key "$window" Escape
  e2e_wait_exit 60
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape in the menu"
}

# e2e_wait_replay_verified FOLDER: waits until the first replay in FOLDER
# is complete (its ending written: it verifies as "left") and prints what
# `vendral --verify-replay` said of it.
e2e_wait_replay_verified() {
  local folder=$1 file out="" i
  for ((i = 0; i < 300; i++)); do
    file=$(ls "$folder"/*.vrp 2>/dev/null | head -n 1) || true
    if [ -n "$file" ] && out=$("$E2E_BIN" --verify-replay "$file" 2>&1) &&
      [[ $out == *"verified, left"* ]]; then
      e2e_log "$out"
      echo "$out"
      return 0
    fi
    sleep 0.2
  done
  e2e_fail "no replay of the game verified: ${out:-no file in $folder}"
}

# e2e_watch_first_replay WINDOW: from the menu, "Aufzeichnungen", then a
# click on the list's first line watches that replay. The list as it showed
# is left in $E2E_TMP/list.png, the menu before in $E2E_TMP/menu2.png.
e2e_watch_first_replay() {
  local window=$1 n
  e2e_mouse_move "$window" 512 300
  e2e_wait_settled "$E2E_TMP/menu2.png" "$window" 0 100 1024 560
  e2e_click "$window" 384 584
  n=$(e2e_wait_differs "$E2E_TMP/menu2.png" "$E2E_TMP/list.png" "$window" 100 130 800 40 500) ||
    e2e_fail "\"Aufzeichnungen\" did not open its list ($n pixels)"
  e2e_click "$window" 300 150
  n=$(e2e_wait_differs "$E2E_TMP/list.png" "$E2E_TMP/watching.png" "$window" 0 0 1024 68 2000) ||
    e2e_fail "choosing the replay did not show it ($n pixels)"
}

# e2e_leave_replay_for_list WINDOW: Escape while a replay is watched, then
# waits until the list e2e_watch_first_replay left in $E2E_TMP/list.png is
# back.
e2e_leave_replay_for_list() {
  local window=$1 n
  e2e_key "$window" Escape
  e2e_mouse_move "$window" 384 584
  n=$(e2e_wait_like "$E2E_TMP/list.png" "$E2E_TMP/list_again.png" "$window" 100 130 800 40 200) ||
    e2e_fail "Escape did not leave the replay for its list ($n pixels)"
}

# e2e_play_briefly WINDOW: "Spiel starten" in the menu, a few seconds of play
# (walking, aiming, casting), then Escape leaves the game for the menu; the
# game's replay ends "left".
e2e_play_briefly() {
  local window=$1 step
  e2e_click_start "$window" "$E2E_TMP"
  for step in 1 2 3; do
    e2e_mouse_move "$window" $((300 + step * 60)) 460
    xdotool windowfocus --sync "$window"
    xdotool keydown d
    sleep 0.4
    xdotool keyup d
    e2e_click "$window" $((300 + step * 60)) 460
    sleep 0.5
  done
  sleep 1.5
  e2e_key "$window" Escape
}
