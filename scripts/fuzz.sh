#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz/ and
# runs each for the given number of seconds, starting from the game's own
# files in gfx/, the regression replays in tests/replays/ and the samples in
# tests/fuzz/seeds/. A crash stops the script; its input is left in
# build-fuzz/crashes/. A build that fails shows the compiler's output.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   (targets: dat_fuzz png_fuzz replay_fuzz settings_fuzz best_times_fuzz)
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dat_fuzz png_fuzz replay_fuzz settings_fuzz best_times_fuzz)
dir=$VENDRAL_ROOT/build-fuzz
cd "$VENDRAL_ROOT"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$dir"
echo "Building the fuzz targets in build-fuzz/ ..."
if ! { cmake --preset fuzz "${launcher[@]}" &&
  cmake --build --preset fuzz --target "${targets[@]}"; } >"$dir/build.log" 2>&1; then
  tail -n 40 "$dir/build.log"
  echo "The fuzz build failed; the whole output is in $dir/build.log"
  exit 1
fi

mkdir -p "$dir/crashes"
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  mkdir -p "$corpus"
  case $target in
    dat_fuzz) seeds=("$VENDRAL_ROOT"/gfx/*.dat); max_len=4096 ;;
    png_fuzz) seeds=("$VENDRAL_ROOT"/gfx/*.png); max_len=65536 ;;
    replay_fuzz) seeds=("$VENDRAL_ROOT"/tests/replays/*.vrp); max_len=16384 ;;
    settings_fuzz) seeds=("$VENDRAL_ROOT"/tests/fuzz/seeds/settings*.ini); max_len=4096 ;;
    best_times_fuzz) seeds=("$VENDRAL_ROOT"/tests/fuzz/seeds/best_times*.txt); max_len=4096 ;;
    *) echo "unknown fuzz target $target"; exit 1 ;;
  esac
  cp -n "${seeds[@]}" "$corpus/"
  echo "Fuzzing $target for $seconds s ..."
  "$dir/$target" "$corpus" -max_total_time="$seconds" -max_len="$max_len" \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 2>"$dir/$target.log" || {
    tail -n 60 "$dir/$target.log"
    echo "$target found a fault; the input is in $dir/crashes/"
    exit 1
  }
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$dir/$target.log" || true
  echo "$target: corpus of $(find "$corpus" -type f | wc -l) inputs"
done
