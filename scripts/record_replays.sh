#!/usr/bin/env bash
# Records the regression replays in tests/replays/ anew, for when a rule of
# the game changes on purpose: the old replays then diverge, and ./test says
# so. Builds the recorder in build/, replaces the replays, and checks each
# new one with the game's own --verify-replay. Commit the new replays with a
# message saying which rule changed and why.
#
# Usage: scripts/record_replays.sh
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=$VENDRAL_ROOT/build
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$VENDRAL_ROOT" -B "$build" -DVENDRAL_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target record_replays vendral >/dev/null
rm -f "$VENDRAL_ROOT"/tests/replays/*.vrp
"$build/record_replays" "$VENDRAL_ROOT/gfx" "$VENDRAL_ROOT/tests/replays"
for replay in "$VENDRAL_ROOT"/tests/replays/*.vrp; do
  "$build/vendral" --verify-replay "$replay"
done
# CMake lists the replays' tests when it configures.
cmake -S "$VENDRAL_ROOT" -B "$build" >/dev/null
