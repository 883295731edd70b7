# Shared set-up for ./run and ./test: the Debian packages they need, then a
# configured and built tree. Sourced, not run.

# What building and running the game needs.
VENDRAL_GAME_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libgl1-mesa-dev libgl1-mesa-dri
  libx11-dev libasound2-dev
  # msgfmt, which compiles the English texts into the program.
  gettext
  # The title bar under Wayland compositors that leave it to the program
  # (apt takes it for a mere recommendation of SDL's).
  libdecor-0-plugin-1-cairo
)

# What only ./test needs: the test and benchmark libraries, the window tools
# of the end-to-end tests, the asset generator's fonts, clang for fuzzing,
# and what makes and checks the Debian package and the installed files.
VENDRAL_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev python3 clang-format
  xvfb xdotool imagemagick x11-utils x11-xkb-utils evilwm sox
  libfreetype-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream
)

# vendral_install_packages PACKAGE...: installs those not installed yet.
vendral_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" ||
      { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } || return 1
  else
    # The same steps as root's, as one command for root to run: with sudo
    # where there is one, else with su (a minimal Debian has no sudo).
    local steps="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    echo "Missing Debian packages. Run this once, then try again:"
    if command -v sudo >/dev/null; then
      echo "  sudo sh -c '$steps'"
    else
      echo "  su -c '$steps'"
    fi
    return 1
  fi
}

# vendral_build DIR [cmake options...]: configures and builds everything the
# options turn on.
vendral_build() {
  local dir=$1
  shift
  cmake -S "$VENDRAL_ROOT" -B "$dir" "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}

# vendral_build_preset_quietly PRESET: configures and builds a preset of
# CMakePresets.json, showing the compiler's output only when it fails.
vendral_build_preset_quietly() {
  local preset=$1 log=$VENDRAL_ROOT/build/build-$1.log
  mkdir -p "$VENDRAL_ROOT/build"
  if ! (cd "$VENDRAL_ROOT" && cmake --preset "$preset" && cmake --build --preset "$preset" -j "$(nproc)") >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The build failed; the whole output is in $log"
    return 1
  fi
}

# vendral_build_quietly DIR TARGET [cmake options...]: builds one target and
# shows the compiler's output only when the build fails.
vendral_build_quietly() {
  local dir=$1 target=$2
  shift 2
  mkdir -p "$dir"
  local log=$dir/build.log
  if ! { cmake -S "$VENDRAL_ROOT" -B "$dir" "$@" && cmake --build "$dir" -j "$(nproc)" --target "$target"; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The build failed; the whole output is in $log"
    return 1
  fi
}
