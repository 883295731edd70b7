#!/usr/bin/env bash
# Builds the game for the browser into build-web/: vendral.html, .js, .wasm,
# .data and vendral-<version>-web.zip of them, ready for a web game host.
#
# Everything comes from Debian: its emscripten, and SDL2, SDL2_mixer, zlib
# and libpng from Debian's source packages, built for the browser once into
# a cache (VENDRAL_WEB_CACHE, by default ~/.cache/vendral/web-libs) that
# later builds reuse.
#
#   scripts/web.sh            build (the libraries only when not cached yet)
#   scripts/web.sh --libs     build the libraries alone
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$VENDRAL_ROOT/scripts/setup.sh"

VENDRAL_WEB_PACKAGES=(emscripten cmake make pkg-config dpkg-dev python3 gettext)
# The source packages the browser build is made of, in the order they build.
VENDRAL_WEB_SOURCES=(zlib libpng1.6 libsdl2 libsdl2-mixer)
JOBS=$(($(nproc) < 8 ? $(nproc) : 8))
# emcc's JavaScript tools need Debian's node modules (acorn), which a node
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# apt-get source needs a deb-src line for the release the machine runs.
web_ensure_deb_src() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
    # The entry is there; its lists may not be yet.
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
    [ "$(id -u)" -eq 0 ] || { echo "Run apt-get update once (as root), then try again."; return 1; }
    web_apt_update
    return
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src entry. As root, add one and update:"
    echo "  printf 'Types: deb-src\\nURIs: http://deb.debian.org/debian\\nSuites: bookworm bookworm-updates\\nComponents: main\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' > /etc/apt/sources.list.d/debian-src.sources && apt-get update"
    return 1
  fi
  echo "Adding the bookworm deb-src entry for apt-get source"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    >/etc/apt/sources.list.d/debian-src.sources
  web_apt_update
}

# Another apt-get may hold the lock for a while: wait for it.
web_apt_update() {
  local try
  for try in $(seq 1 60); do
    apt-get update -qq && return 0
    echo "apt-get update failed (is another one running?); trying again in 10 s"
    sleep 10
  done
  return 1
}

web_install_packages() {
  local try
  for try in $(seq 1 30); do
    vendral_install_packages "$@" && return 0
    [ "$(id -u)" -eq 0 ] || return 1
    echo "Installing failed (is dpkg locked by another install?); trying again in 10 s"
    sleep 10
  done
  return 1
}

# The cache is keyed by the compiler's version and the sources' versions, so
# an upgrade of either builds the libraries anew.
web_cache_key() {
  local key p
  key=$(emcc --version | head -n 1)
  for p in "${VENDRAL_WEB_SOURCES[@]}"; do
    key+=" $p=$(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
  done
  printf '%s' "$key" | sha256sum | cut -c1-16
}

# web_fetch_source PACKAGE DIR: unpacks Debian's source of PACKAGE (its
# patches applied) and prints the folder it is in.
web_fetch_source() {
  local package=$1 dir=$2 try
  mkdir -p "$dir"
  for try in 1 2 3; do
    if (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>&1); then
      find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
      return 0
    fi
    sleep 5
  done
  echo "apt-get source $package failed" >&2
  return 1
}

# web_build_libs PREFIX: zlib, libpng, SDL2 and SDL2_mixer (WAV only) as
# static libraries for the browser, installed into PREFIX.
web_build_libs() (
  local prefix=$1 work src
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  local cmake_common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

  echo "  zlib"
  src=$(web_fetch_source zlib "$work/zlib")
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$JOBS" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
    { tail -n 30 "$work/zlib.log"; return 1; }

  echo "  libpng"
  src=$(web_fetch_source libpng1.6 "$work/png")
  (emcmake cmake -S "$src" -B "$work/png-build" "${cmake_common[@]}" -DPNG_SHARED=OFF \
    -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" &&
    cmake --build "$work/png-build" -j"$JOBS" && cmake --install "$work/png-build") \
    >"$work/png.log" 2>&1 || { tail -n 30 "$work/png.log"; return 1; }

  echo "  SDL2"
  src=$(web_fetch_source libsdl2 "$work/sdl")
  (emcmake cmake -S "$src" -B "$work/sdl-build" "${cmake_common[@]}" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON &&
    cmake --build "$work/sdl-build" -j"$JOBS" && cmake --install "$work/sdl-build") \
    >"$work/sdl.log" 2>&1 || { tail -n 30 "$work/sdl.log"; return 1; }

  echo "  SDL2_mixer"
  src=$(web_fetch_source libsdl2-mixer "$work/mixer")
  (emcmake cmake -S "$src" -B "$work/mixer-build" "${cmake_common[@]}" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON &&
    cmake --build "$work/mixer-build" -j"$JOBS" && cmake --install "$work/mixer-build") \
    >"$work/mixer.log" 2>&1 || { tail -n 30 "$work/mixer.log"; return 1; }
)

main() {
  local libs_only=0
  [ "${1:-}" = "--libs" ] && libs_only=1
  web_install_packages "${VENDRAL_WEB_PACKAGES[@]}"
  web_ensure_deb_src

  local cache=${VENDRAL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vendral/web-libs}
  local prefix
  prefix=$cache/$(web_cache_key)
  if [ ! -f "$prefix/.complete" ]; then
    echo "Building the libraries for the browser into $prefix (once; a few minutes) ..."
    rm -rf "$prefix"
    mkdir -p "$prefix"
    web_build_libs "$prefix"
    touch "$prefix/.complete"
  fi
  [ "$libs_only" -eq 1 ] && return 0

  echo "Building the game for the browser in build-web/ ..."
  local out=$VENDRAL_ROOT/build-web
  mkdir -p "$out"
  emcmake cmake -S "$VENDRAL_ROOT" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DVENDRAL_WEB_PREFIX="$prefix" >"$out/configure.log" 2>&1 ||
    { tail -n 40 "$out/configure.log"; return 1; }
  cmake --build "$out" -j"$JOBS" --target vendral_web_zip
  echo "Done: $out/vendral.html (serve the folder, e.g. cd build-web && python3 -m http.server)"
}

main "$@"
