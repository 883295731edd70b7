#!/usr/bin/env bash
# Builds the Windows version on Debian and packs it:
#   scripts/windows.sh            the zip build-windows/vendral-<version>-windows-x86_64.zip
#   scripts/windows.sh --tests    also the unit and render tests, for Wine (scripts/test_windows.sh)
#
# Everything comes from Debian: the MinGW-w64 cross compiler, and the
# source packages of SDL2, SDL2_mixer, libpng and zlib, fetched with
# apt-get source and cross-built once into build-windows/deps (a later run
# uses them as they are; remove that folder to build them again). The game
# is linked statically, so vendral.exe needs no DLLs beside it.
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$VENDRAL_ROOT/scripts/setup.sh"

VENDRAL_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-common
  cmake make dpkg-dev zip icoutils gettext
)
# GoogleTest's sources, cross-built for the tests.
VENDRAL_WINDOWS_TEST_PACKAGES=(googletest)

WIN_OUT=${VENDRAL_WINDOWS_BUILD:-$VENDRAL_ROOT/build-windows}
WIN_DEPS=$WIN_OUT/deps
WIN_PREFIX=$WIN_DEPS/prefix
WIN_TOOLCHAIN=$VENDRAL_ROOT/cmake/windows-x86_64.cmake
WIN_JOBS=$(nproc)
[ "$WIN_JOBS" -gt 8 ] && WIN_JOBS=8

win_log() { echo "windows.sh: $*"; }

# Runs a build step quietly; on failure shows its last lines and the log.
win_quietly() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "windows.sh: failed; the whole output is in $log" >&2
    return 1
  fi
}

# apt-get source needs a deb-src entry beside the deb one; Debian 12's
# images have none. Adds one with the same address (as root), once.
win_source_entry() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local uri
  uri=$(grep -rhsE '^URIs:' /etc/apt/sources.list.d/debian.sources | head -n 1 | awk '{print $2}')
  [ -n "$uri" ] || uri=http://deb.debian.org/debian
  local entry="Types: deb-src
URIs: $uri
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src entry. Run this once, then try again:"
    echo "  printf '%s\\n' '${entry//$'\n'/\' \'}' | sudo tee /etc/apt/sources.list.d/debian-src.sources && sudo apt-get update"
    return 1
  fi
  win_log "adding /etc/apt/sources.list.d/debian-src.sources"
  printf '%s\n' "$entry" >/etc/apt/sources.list.d/debian-src.sources
  apt-get update >/dev/null
}

# win_fetch SOURCE_PACKAGE: unpacks Debian's source (with Debian's patches)
# into $WIN_DEPS/src and prints its folder.
win_fetch() {
  local package=$1 dir
  mkdir -p "$WIN_DEPS/src"
  dir=$(find "$WIN_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$WIN_DEPS/src" && apt-get source "$package" >"$WIN_DEPS/src/$package.log" 2>&1) || {
      tail -n 20 "$WIN_DEPS/src/$package.log"
      return 1
    }
    dir=$(find "$WIN_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  fi
  echo "$dir"
}

# win_cmake_library NAME SOURCE [cmake options...]: configures, builds and
# installs one library into the prefix.
win_cmake_library() {
  local name=$1 source=$2
  shift 2
  local build=$WIN_DEPS/build/$name log=$WIN_DEPS/build/$name.log
  rm -rf "$build"
  mkdir -p "$build"
  : >"$log"
  win_quietly "$log" cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
    -DVENDRAL_WINDOWS_DEPS="$WIN_PREFIX" -DCMAKE_INSTALL_PREFIX="$WIN_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  win_quietly "$log" cmake --build "$build" -j "$WIN_JOBS"
  win_quietly "$log" cmake --install "$build"
}

# win_licence NAME FILE...: keeps the licence texts shipped in the zip.
win_licence() {
  local name=$1
  shift
  mkdir -p "$WIN_DEPS/licences"
  cat "$@" >"$WIN_DEPS/licences/LICENSE-$name.txt"
}

win_zlib() {
  local src
  src=$(win_fetch zlib)
  # Debian's tarball lacks the DLL's resource file: the static library alone.
  local build=$WIN_DEPS/build/zlib log=$WIN_DEPS/build/zlib.log
  rm -rf "$build"
  mkdir -p "$build"
  : >"$log"
  win_quietly "$log" cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release
  win_quietly "$log" cmake --build "$build" -j "$WIN_JOBS" --target zlibstatic
  mkdir -p "$WIN_PREFIX/include" "$WIN_PREFIX/lib"
  cp "$src/zlib.h" "$build/zconf.h" "$WIN_PREFIX/include/"
  cp "$build/libzlibstatic.a" "$WIN_PREFIX/lib/libz.a"
  win_licence zlib "$src/debian/copyright"
}

win_libpng() {
  local src
  src=$(win_fetch libpng1.6)
  # One of Debian's patches breaks libpng's own tests; the game needs none.
  win_cmake_library libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
  win_licence libpng "$src/LICENSE"
}

win_sdl2() {
  local src
  src=$(win_fetch libsdl2)
  win_cmake_library SDL2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  win_licence SDL2 "$src/LICENSE.txt"
}

win_sdl2_mixer() {
  local src
  src=$(win_fetch libsdl2-mixer)
  # The game plays WAV files only.
  win_cmake_library SDL2_mixer "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
    -DSDL2MIXER_WAVE=ON
  win_licence SDL2_mixer "$src/LICENSE.txt"
}

win_googletest() {
  win_cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}

# win_dep NAME FUNCTION: builds one library unless the cache has it.
win_dep() {
  local name=$1 build=$2
  [ -f "$WIN_DEPS/$name.done" ] && return 0
  win_log "cross-building $name (once; kept in $WIN_DEPS)"
  "$build"
  touch "$WIN_DEPS/$name.done"
}

win_dependencies() {
  local tests=$1
  mkdir -p "$WIN_DEPS"
  if [ ! -f "$WIN_DEPS/zlib.done" ] || [ ! -f "$WIN_DEPS/libpng.done" ] ||
     [ ! -f "$WIN_DEPS/SDL2.done" ] || [ ! -f "$WIN_DEPS/SDL2_mixer.done" ]; then
    win_source_entry
  fi
  win_dep zlib win_zlib
  win_dep libpng win_libpng
  win_dep SDL2 win_sdl2
  win_dep SDL2_mixer win_sdl2_mixer
  [ "$tests" = on ] && win_dep googletest win_googletest
  return 0
}

win_game() {
  local tests=$1 log=$WIN_OUT/game-build.log
  mkdir -p "$WIN_OUT"
  : >"$log"
  win_log "building vendral.exe in $WIN_OUT/game"
  win_quietly "$log" cmake -S "$VENDRAL_ROOT" -B "$WIN_OUT/game" \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DVENDRAL_WINDOWS_DEPS="$WIN_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DVENDRAL_TESTS="$( [ "$tests" = on ] && echo ON || echo OFF)"
  win_quietly "$log" cmake --build "$WIN_OUT/game" -j "$WIN_JOBS"
}

# The zip: the program, the game's data, a README for Windows players and
# the licences of all it is made of.
win_zip() {
  local version stage name
  version=$(sed -n 's/^project(Vendral VERSION \([0-9.]*\).*/\1/p' "$VENDRAL_ROOT/CMakeLists.txt")
  name=vendral-$version-windows-x86_64
  stage=$WIN_OUT/stage/$name
  rm -rf "$WIN_OUT/stage" "$WIN_OUT/$name.zip"
  mkdir -p "$stage/gfx" "$stage/licences"
  cp "$WIN_OUT/game/vendral.exe" "$stage/"
  x86_64-w64-mingw32-strip "$stage/vendral.exe"
  find "$VENDRAL_ROOT/gfx" -maxdepth 1 -type f ! -name README.md ! -name 'LICENSE-*' \
    -exec cp {} "$stage/gfx/" \;
  cp "$VENDRAL_ROOT/gfx/LICENSE-DejaVu-fonts.txt" "$stage/licences/"
  cp "$WIN_DEPS"/licences/*.txt "$stage/licences/"
  # What the program carries of the compiler: its runtime and threads.
  cat /usr/share/doc/mingw-w64-common/copyright >"$stage/licences/LICENSE-mingw-w64-runtime.txt"
  sed "s/@VERSION@/$version/g" "$VENDRAL_ROOT/dist/windows/README.txt.in" >"$stage/README.txt"
  # Windows' editors want CR LF.
  sed -i 's/$/\r/' "$stage/README.txt" "$stage"/licences/*.txt
  (cd "$WIN_OUT/stage" && zip -qr -X "$WIN_OUT/$name.zip" "$name")
  win_log "made $WIN_OUT/$name.zip ($(du -k "$WIN_OUT/$name.zip" | cut -f1) KiB)"
}

main() {
  local tests=off
  case "${1:-}" in
    --tests) tests=on ;;
    "") ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
  local packages=("${VENDRAL_WINDOWS_PACKAGES[@]}")
  [ "$tests" = on ] && packages+=("${VENDRAL_WINDOWS_TEST_PACKAGES[@]}")
  vendral_install_packages "${packages[@]}"
  win_dependencies "$tests"
  win_game "$tests"
  win_zip
}

main "$@"
