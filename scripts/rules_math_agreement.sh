#!/usr/bin/env bash
# Shows that the rules' maths (src/core/mathx.cpp, src/platform/random.cpp)
# give the same bits on Linux, on Windows and in the browser: builds
# tests/agreement/rules_math_digest.cpp with g++, with mingw-w64 (run by
# Wine) and with emscripten (run by node), and compares what they print.
# A compiler that is not installed is skipped with a note.
#
# Usage: scripts/rules_math_agreement.sh
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sources=("$VENDRAL_ROOT/tests/agreement/rules_math_digest.cpp" "$VENDRAL_ROOT/src/core/mathx.cpp"
         "$VENDRAL_ROOT/src/platform/random.cpp")
flags=(-std=c++20 -O2 -ffp-contract=off -fno-math-errno -I"$VENDRAL_ROOT/src")
g++ "${flags[@]}" "${sources[@]}" -o "$out/linux"
"$out/linux" > "$out/linux.txt"
results=(linux)
if command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x /usr/lib/wine/wine64 ]; then
  x86_64-w64-mingw32-g++-posix "${flags[@]}" -static "${sources[@]}" -o "$out/windows.exe"
  mkdir -p "$out/wine"
  WINEPREFIX="$out/wine" WINEDEBUG=-all /usr/lib/wine/wine64 "$out/windows.exe" |
    tr -d '\r' > "$out/windows.txt"
  # Wine's server for the prefix ends before the prefix goes.
  WINEPREFIX="$out/wine" /usr/lib/wine/wineserver64 -w || true
  results+=(windows)
else
  echo "no mingw-w64 or Wine: the Windows build is skipped"
fi
if command -v em++ >/dev/null && command -v node >/dev/null; then
  # Compiled optimised; linked without the optimiser's JavaScript passes,
  # which need node modules the arithmetic does not.
  objects=()
  for src in "${sources[@]}"; do
    objects+=("$out/$(basename "$src" .cpp).o")
    em++ "${flags[@]}" -c "$src" -o "${objects[-1]}"
  done
  em++ -O0 -sENVIRONMENT=node -sSINGLE_FILE=1 "${objects[@]}" -o "$out/web.js"
  node "$out/web.js" > "$out/web.txt"
  results+=(web)
else
  echo "no emscripten or node: the browser's build is skipped"
fi
cat "$out/linux.txt"
status=0
for r in "${results[@]:1}"; do
  if cmp -s "$out/linux.txt" "$out/$r.txt"; then
    echo "$r: the same, line for line"
  else
    echo "$r: DIFFERS:"
    diff "$out/linux.txt" "$out/$r.txt" || true
    status=1
  fi
done
exit $status
