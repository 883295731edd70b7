#!/usr/bin/env bash
# The web stage of ./test: builds the browser version (scripts/web.sh) and
# plays it in Debian's chromium, driven by puppeteer-core from npm
# (tests/web). Needs the desktop build in build/ (./test makes it), whose
# menu picture and --verify-replay the browser's are held against.
#
# Usage: scripts/test_web.sh [BUILD_DIR]   (default: build)
#   VENDRAL_WEB_SHOTS=DIR keeps the test's screenshots in DIR.
set -euo pipefail
VENDRAL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$VENDRAL_ROOT/scripts/setup.sh"
desktop_build=${1:-$VENDRAL_ROOT/build}

# Debian's chromium and node; a node that is there already (with its npm) is
# taken as it is.
web_test_packages=(chromium xvfb xdotool imagemagick x11-utils)
command -v node >/dev/null && command -v npm >/dev/null || web_test_packages+=(nodejs npm)
vendral_install_packages "${web_test_packages[@]}"

"$VENDRAL_ROOT/scripts/web.sh"

echo "Installing the browser test's npm packages (tests/web) ..."
(cd "$VENDRAL_ROOT/tests/web" &&
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vendral_web_stage.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
echo "Taking the desktop build's menu picture ..."
bash "$VENDRAL_ROOT/tests/web/desktop_menu.sh" "$desktop_build/vendral" "$scratch/desktop_menu.png" 880 300

echo "Playing the browser build in chromium ..."
cd "$VENDRAL_ROOT/tests/web"
VENDRAL_WEB_BUILD=$VENDRAL_ROOT/build-web VENDRAL_DESKTOP=$desktop_build/vendral \
  VENDRAL_DESKTOP_MENU=$scratch/desktop_menu.png SDL_AUDIODRIVER=dummy \
  node --test web_test.js
