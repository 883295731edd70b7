#!/usr/bin/env bash
# A busy fight's frames per second in the browser build (Debian's chromium,
# headless, software WebGL: bench/web_fight.js) beside the desktop build's
# in a real window (bench/window_bench.sh), in the same run, taking turns,
# so both see the same machine. Both are driven alike and both count the
# frames of the game's own frame log.
#
# Usage: bench/web_bench.sh [-n RUNS] PATH/TO/vendral PATH/TO/build-web [SECONDS]
#   (puppeteer-core from tests/web: cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci)
set -euo pipefail
runs=3
if [ "${1:-}" = "-n" ]; then
  runs=$2
  shift 2
fi
if [ $# -lt 2 ] || ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [-n RUNS] PATH/TO/vendral PATH/TO/build-web [SECONDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
desktop=$1 web=$2 seconds=${3:-10}
export NODE_PATH=$here/../tests/web/node_modules

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

desktop_fps=() web_fps=()
for ((run = 1; run <= runs; run++)); do
  line=$(bash "$here/window_bench.sh" "$desktop" "$seconds" 2>/dev/null | grep 'fight:')
  echo "run $run/$runs desktop ${line#*fight: }"
  desktop_fps+=("$(awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "fps") print $i }' <<<"${line#*fight:}")")
  line=$(node "$here/web_fight.js" "$web" "$seconds")
  echo "run $run/$runs browser ${line#*fight: }"
  web_fps+=("$(awk '{ print $1 }' <<<"${line#*fight: }")")
done
d=$(median "${desktop_fps[@]}") w=$(median "${web_fps[@]}")
echo "median of $runs: desktop $d fps, browser $w fps (browser/desktop $(awk -v a="$w" -v b="$d" 'BEGIN { printf "%.2f", b ? a / b : 0 }'))"
