#!/usr/bin/env bash
# ./run as a user whose machine lacks the game's packages: it prints the one
# command that installs them, and that command works as printed: with su on
# a system without sudo (a minimal Debian), with sudo where there is one.
# Both run apt-get's update and install with --no-install-recommends, as the
# root path does. The machine is stood in for by small programs on PATH, in
# a fresh HOME; nothing is installed.
#
# Usage: test_run_hint.sh [PATH/TO/vendral] (the game is not needed)

set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vendral_hint.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A machine with a shell and its usual tools, no package installed, a user
# who is not root, and apt-get that notes what it is asked.
bin=$tmp/bin
mkdir -p "$bin" "$tmp/home"
for tool in bash sh dirname grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s/apt.log"\n' "$tmp" >"$bin/apt-get"
# su and sudo as root would run them: su -c COMMAND, sudo COMMAND...
printf '#!/bin/sh\n[ "$1" = -c ] || exit 9\nexec sh -c "$2"\n' >"$tmp/su"
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/sudo"
chmod +x "$bin"/* "$tmp/su" "$tmp/sudo"

# hint WITH: runs ./run and prints the command it offers.
hint() {
  local out=$tmp/run.out code=0
  env -i HOME="$tmp/home" PATH="$bin" "$root/run" >"$out" 2>&1 || code=$?
  [ "$code" -ne 0 ] || fail "./run went on without the packages: $(cat "$out")"
  ! grep -q "^Building" "$out" || fail "./run started building: $(cat "$out")"
  grep -A1 "^Missing Debian packages" "$out" | tail -n 1 | sed 's/^  //'
}

# check_command COMMAND: runs the command as printed (with su and sudo
# standing in) and checks what apt-get was asked.
check_command() {
  rm -f "$tmp/apt.log"
  env -i HOME="$tmp/home" PATH="$bin:$tmp" sh -c "$1" || fail "\"$1\" failed"
  [ "$(sed -n 1p "$tmp/apt.log")" = "update" ] || fail "no update first: $(cat "$tmp/apt.log")"
  sed -n 2p "$tmp/apt.log" | grep -q "^install -y --no-install-recommends .*libsdl2-dev" ||
    fail "not the install step: $(cat "$tmp/apt.log")"
  sed -n 2p "$tmp/apt.log" | grep -q " libdecor-0-plugin-1-cairo" ||
    fail "the install leaves out libdecor's plugin: $(cat "$tmp/apt.log")"
}

command=$(hint)
case $command in
  "su -c '"*) ;;
  *) fail "without sudo the hint is \"$command\"" ;;
esac
check_command "$command"
echo "without sudo: $command"

ln -s "$tmp/sudo" "$bin/sudo"
command=$(hint)
case $command in
  "sudo "*) ;;
  *) fail "with sudo the hint is \"$command\"" ;;
esac
check_command "$command"
echo "with sudo: $command"
