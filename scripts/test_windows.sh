#!/usr/bin/env bash
# The Windows stage of ./test: builds the Windows version with
# scripts/windows.sh --tests and runs it under Wine in Xvfb, each part in a
# Wine prefix of its own (never the user's ~/.wine):
#   - the unit tests, cross-built;
#   - the render tests, in a real window (Windows has no offscreen driver);
#   - the regression replays, through vendral.exe --verify-replay;
#   - the zip as a player meets it (tests/windows/test_zip.sh), with a replay
#     recorded by vendral.exe that the Linux build verifies;
#   - the message box of a vendral.exe that cannot start.
#
# Usage: scripts/test_windows.sh [PATH/TO/LINUX/vendral]   (default build/vendral)
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$VENDRAL_ROOT/scripts/setup.sh"

VENDRAL_WINE_PACKAGES=(wine wine64 xvfb xdotool imagemagick x11-utils unzip)
vendral_install_packages "${VENDRAL_WINE_PACKAGES[@]}"
linux_vendral=${1:-$VENDRAL_ROOT/build/vendral}
[ -x "$linux_vendral" ] || { echo "test_windows.sh: no Linux build at $linux_vendral" >&2; exit 1; }

"$VENDRAL_ROOT/scripts/windows.sh" --tests
game=$VENDRAL_ROOT/build-windows/game
version=$(sed -n 's/^project(Vendral VERSION \([0-9.]*\).*/\1/p' "$VENDRAL_ROOT/CMakeLists.txt")
zip=$VENDRAL_ROOT/build-windows/vendral-$version-windows-x86_64.zip

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vendral_wine.XXXXXX")
xvfb_pid=""
cleanup() {
  local status=$?
  if [ -d "$scratch/prefix" ]; then WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy

# An X server of its own, on a display it picks itself.
mkfifo "$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r display <"$scratch/displayfd"
export DISPLAY=:$display

# The prefix made and settled before anything is measured against it.
"$wine" wineboot.exe --init >/dev/null 2>&1 || true
wineserver -w 2>/dev/null || true

echo "== Windows: unit tests under Wine"
(cd "$game" && "$wine" unit_tests.exe) | tee "$scratch/unit.log" | grep -E '^\[  (FAILED|PASSED|SKIPPED) |^kill while saving' || true
grep -q '^\[  PASSED  \]' "$scratch/unit.log" && ! grep -q '^\[  FAILED  \]' "$scratch/unit.log" || {
  grep -B20 '^\[  FAILED  \]' "$scratch/unit.log" | head -n 80
  echo "FAIL: unit tests under Wine"
  exit 1
}

echo "== Windows: render tests in a window under Wine"
(cd "$game" && SDL_VIDEODRIVER=windows "$wine" render_tests.exe) >"$scratch/render.log" 2>&1 || {
  grep -B20 '^\[  FAILED  \]' "$scratch/render.log" | head -n 80
  tail -n 20 "$scratch/render.log"
  echo "FAIL: render tests under Wine"
  exit 1
}
grep -E '^\[  (PASSED|SKIPPED) ' "$scratch/render.log"

echo "== Windows: the regression replays through vendral.exe --verify-replay"
for replay in "$VENDRAL_ROOT"/tests/replays/*.vrp; do
  "$wine" "$game/vendral.exe" --verify-replay "$replay" ||
    { echo "FAIL: vendral.exe does not verify $replay"; exit 1; }
done

echo "== Windows: the zip, its settings and a replay the Linux build verifies"
bash "$VENDRAL_ROOT/tests/windows/test_zip.sh" "$zip" "$linux_vendral"
echo "== Windows: a program that cannot start says why"
bash "$VENDRAL_ROOT/tests/windows/test_message_box.sh" "$game/vendral.exe"
echo "The Windows stage passed."
