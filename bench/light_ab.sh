#!/usr/bin/env bash
# The light fans of two builds side by side: light_bench of BEFORE and of
# AFTER run in turn (before, after, before, ...), each run timing
# UpdateGeometry and the 128-ray caster at every scene size, 5 repetitions
# of at least 0.1 s. On a shared machine the two builds meet the same load
# this way, and the caster, timed in the same run, is the yardstick that
# moves with it.
#
# Printed per scene: UpdateGeometry's median and p95 CPU time over all
# repetitions of all runs of each build, after ÷ before of the medians, and
# caster ÷ UpdateGeometry (above 1: the fans are faster) as the median over
# the runs of each run's ratio of medians, with its range. The load average
# is printed before and after.
#
# Usage: bench/light_ab.sh [-n ROUNDS] BEFORE/light_bench AFTER/light_bench
#   -n ROUNDS   runs of each build (default 3)
# Either side may carry light_bench's own options in the same word, e.g.
# "build/light_bench --trig-lanes=2" against build/light_bench: one build
# with the trig batches on two doubles to a vector and on the widest.
set -euo pipefail

rounds=3
if [[ ${1:-} == -n ]]; then
  rounds=$2
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n ROUNDS] BEFORE/light_bench AFTER/light_bench" >&2
  exit 2
fi
for side in "$1" "$2"; do
  read -r bin _ <<<"$side"
  [[ -x $bin ]] || { echo "$0: $bin is not a program" >&2; exit 2; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 1 "$rounds"); do
  for side in before after; do
    read -r -a bin <<<"$1"
    [[ $side == after ]] && read -r -a bin <<<"$2"
    # One benchmark a call: the CSV report wants the same counters in
    # every line, and the two count different things.
    for bm in UpdateGeometry RayCaster; do
      "${bin[@]}" --benchmark_filter="BM_$bm/" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
        --benchmark_out="$dir/$side-$round-$bm.csv" --benchmark_out_format=csv >/dev/null 2>&1
    done
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# One line per repetition: side, run, benchmark, scene, CPU time in µs.
for f in "$dir"/*.csv; do
  IFS=- read -r side run _ <<<"$(basename "$f" .csv)"
  awk -F, -v side="$side" -v run="$run" '
    $1 ~ /^"BM_(UpdateGeometry|RayCaster)\/[0-9]+\/[0-9]+"$/ {
      name = $1; gsub(/"/, "", name)
      split(name, part, "/")
      unit = $5; gsub(/"/, "", unit)
      t = $4 / (unit == "ns" ? 1000 : unit == "ms" ? 0.001 : 1)
      print side, run, part[1], part[2] "/" part[3], t
    }' "$f"
done | sort -k3,3 -k4,4 -k1,1 -k5,5g >"$dir/times"

# The median and p95 of sorted values, one per line.
stats() { awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "- -"; exit }
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  i = int(0.95 * (NR - 1) + 0.5) + 1
  printf "%.2f %.2f\n", m, v[i] }'; }
# Per run, caster ÷ UpdateGeometry of the medians; then their median and range.
ratios() {
  local side=$1 scene=$2 run ug rays
  for run in $(seq 1 "$rounds"); do
    ug=$(awk -v s="$side" -v r="$run" -v c="$scene" '$1 == s && $2 == r && $3 == "BM_UpdateGeometry" && $4 == c { print $5 }' "$dir/times" | sort -g | stats | cut -d' ' -f1)
    rays=$(awk -v s="$side" -v r="$run" -v c="$scene" '$1 == s && $2 == r && $3 == "BM_RayCaster" && $4 == c { print $5 }' "$dir/times" | sort -g | stats | cut -d' ' -f1)
    awk -v a="$rays" -v b="$ug" 'BEGIN { printf "%.3f\n", a / b }'
  done | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f× (%.2f–%.2f)\n", m, v[1], v[NR] }'
}

echo
echo "| lights × circles | UpdateGeometry before: median / p95 µs | after: median / p95 µs | after ÷ before | caster ÷ UpdateGeometry, before | after |"
echo "|---|---|---|---|---|---|"
for scene in 1/12 24/12 100/32 100/128; do
  read -r bm bp < <(awk -v c="$scene" '$1 == "before" && $3 == "BM_UpdateGeometry" && $4 == c { print $5 }' "$dir/times" | sort -g | stats)
  read -r am ap < <(awk -v c="$scene" '$1 == "after" && $3 == "BM_UpdateGeometry" && $4 == c { print $5 }' "$dir/times" | sort -g | stats)
  change=$(awk -v a="$am" -v b="$bm" 'BEGIN { printf "%.2f", a / b }')
  echo "| ${scene%/*} × ${scene#*/} | $bm / $bp | $am / $ap | $change | $(ratios before "$scene") | $(ratios after "$scene") |"
done
echo
echo "runs of each build: $rounds, 5 repetitions each"
