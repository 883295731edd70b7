# Shared set-up for ./run and ./test: the Debian packages the build, the
# tests and the tools need, then a configured and built tree.
# Sourced, not run.

VENDRAL_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev libpng-dev zlib1g-dev libgl1-mesa-dev libgl1-mesa-dri
  libgtest-dev libbenchmark-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xdotool imagemagick x11-utils evilwm sox
)

vendral_install_packages() {
  local missing=()
  local p
  for p in "${VENDRAL_PACKAGES[@]}"; do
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
    echo "Missing Debian packages. Run this once, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}

# vendral_build DIR [cmake options...]
vendral_build() {
  local dir=$1
  shift
  cmake -S "$VENDRAL_ROOT" -B "$dir" "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}
