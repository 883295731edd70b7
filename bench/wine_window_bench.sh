#!/usr/bin/env bash
# The game's frames in a real window on Linux and, in the same run, those of
# vendral.exe under Wine: bench/window_bench.sh for each, turn about, RUNS
# times, then the medians of each.
#
# Usage: bench/wine_window_bench.sh [-n RUNS] PATH/TO/vendral PATH/TO/vendral.exe [SECONDS]
#   (scripts/windows.sh makes build-windows/game/vendral.exe)
set -euo pipefail
runs=3
if [ "${1:-}" = -n ]; then
  runs=$2
  shift 2
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 [-n RUNS] PATH/TO/vendral PATH/TO/vendral.exe [SECONDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
linux=$1
exe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
seconds=${3:-10}
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vendral_wine_bench.XXXXXX")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '{ [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null; } || true; rm -rf "$scratch"' EXIT
launcher=$scratch/vendral-under-wine
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$exe" >"$launcher"
chmod +x "$launcher"
# Wine sets its prefix up before the first measured run.
"$wine" "$exe" --version >/dev/null

for ((run = 1; run <= runs; run++)); do
  for which in linux wine; do
    bin=$linux
    [ "$which" = wine ] && bin=$launcher
    "$here/window_bench.sh" -n 1 "$bin" "$seconds" 2>/dev/null | sed "s|^run 1/1|$which run $run/$runs|"
  done
done | tee "$scratch/lines"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for which in linux wine; do
  f=$(grep "^$which .* fight:" "$scratch/lines" || true)
  [ -n "$f" ] || continue
  printf '%s, median of %d fights: %s fps shown, frame interval p50 %s ms, p95 %s ms, %s %% of one core\n' \
    "$which" "$runs" \
    "$(sed 's/.*fight: *\([0-9.]*\) fps.*/\1/' <<<"$f" | median)" \
    "$(sed 's/.*p50 \([0-9.]*\) ms.*/\1/' <<<"$f" | median)" \
    "$(sed 's/.*p95 \([0-9.]*\) ms.*/\1/' <<<"$f" | median)" \
    "$(sed 's/.*ms, *\([0-9.]*\) % of.*/\1/' <<<"$f" | median)"
done
echo "load average: $(uptime | sed 's/.*load average: *//')"
