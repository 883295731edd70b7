#!/usr/bin/env bash
# The game as it is installed: `cmake --install` into a DESTDIR and the
# Debian package unpacked with `dpkg-deb -x` both hold a program that,
# started from an unrelated working folder with nothing but its installed
# files, shows the same main menu as the build folder's game. The installed
# desktop file and AppStream metainfo pass their validators, lintian finds no
# error in the package, the package's version is the one `vendral --version`
# prints and the newest in the metainfo's and the changelog's release lists,
# and the installed program answers --help, --version and a wrong option as
# the manual page says. Without its data it names every place it looked.
#
# Usage: test_install.sh PATH/TO/vendral (in its configured build folder)

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

for tool in cmake cpack desktop-file-validate appstreamcli lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
build=$(dirname "$E2E_BIN")
[ -f "$build/CPackConfig.cmake" ] || e2e_fail "no configured build folder at $build"
# The player's files go to the test's own folders, never to a real home.
export XDG_CONFIG_HOME=$E2E_TMP/config XDG_DATA_HOME=$E2E_TMP/data
unset VENDRAL_DATA_DIR
elsewhere=$E2E_TMP/elsewhere
mkdir -p "$elsewhere"

# --- The two installed trees -------------------------------------------------
destdir=$E2E_TMP/destdir
DESTDIR=$destdir cmake --install "$build" --prefix /usr/local >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
version=$("$E2E_BIN" --version) || e2e_fail "--version failed"
version=${version#vendral }
deb_name=vendral_${version}_amd64.deb
cpack --config "$build/CPackConfig.cmake" -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
deb=$E2E_TMP/package/$deb_name
[ -f "$deb" ] || e2e_fail "no $deb_name: $(ls "$E2E_TMP/package")"
unpacked=$E2E_TMP/unpacked
dpkg-deb -x "$deb" "$unpacked"

# installed_file TREE PATTERN: the one file of TREE whose path matches.
installed_file() {
  local found
  found=$(cd "$1" && find . -path "$2" -type f | sed 's|^\.||')
  [ "$(echo "$found" | grep -c .)" -eq 1 ] || e2e_fail "not one file like $2 in $1: $found"
  echo "$1$found"
}

# --- The menu, from the build folder and from both installed trees ---------------
menu=(256 96 512 448)
# show_menu BINARY SHOT: starts BINARY from the unrelated folder, waits for
# its menu to settle with the pointer at rest, keeps the screenshot in SHOT,
# then quits with Escape as a player does.
show_menu() {
  e2e_ensure_xvfb
  e2e_start_game "$1" "$elsewhere"
  local window
  window=$(e2e_wait_window Vendral 60)
  e2e_mouse_move "$window" 900 700
  e2e_wait_settled "$2" "$window" "${menu[@]}" 120
  E2E_WINDOW=$window
}
quit_from_menu() {
  e2e_key "$E2E_WINDOW" Escape
  e2e_wait_exit 60
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape in the menu of $1"
  ! grep -q "game data" "$E2E_GAME_ERR" || e2e_fail "$1: $(cat "$E2E_GAME_ERR")"
}

show_menu "$E2E_BIN" "$E2E_TMP/menu_build.png"
quit_from_menu "the build folder's game"
for tree in "$destdir" "$unpacked"; do
  program=$(installed_file "$tree" './usr/*/vendral')
  show_menu "$program" "$E2E_TMP/menu_$(basename "$tree").png"
  differ=$(e2e_wait_like "$E2E_TMP/menu_build.png" "$E2E_TMP/menu_now.png" "$E2E_WINDOW" "${menu[@]}" 200 60) ||
    e2e_fail "$program does not show the build folder's menu ($differ pixels differ)"
  quit_from_menu "$program"
  e2e_log "$program shows the menu"
done

# --- The package --------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vendral ] || e2e_fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || e2e_fail "package version $(field Version), program $version"
[ "$(field Section)" = games ] || e2e_fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || e2e_fail "no Maintainer line"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libc6; do
  echo "$depends" | grep -q "\b$lib\b" || e2e_fail "Depends lacks $lib: $depends"
done
e2e_log "Depends: $depends"
# Without libdecor's plugin a window under a compositor that draws no title
# bars has none; apt installs a recommendation by default.
echo "$(field Recommends)" | grep -q "\blibdecor-0-plugin-1-cairo\b" ||
  e2e_fail "Recommends lacks libdecor-0-plugin-1-cairo: $(field Recommends)"
lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
  e2e_fail "lintian: $(cat "$E2E_TMP/lintian.log")"
e2e_log "lintian: $(grep -c '^[EWI]:' "$E2E_TMP/lintian.log" || true) remarks, no error"

# Both trees hold the same files.
diff <(cd "$destdir"/usr/local && find . -type f | sort) <(cd "$unpacked"/usr && find . -type f | sort) \
  >"$E2E_TMP/trees.diff" || e2e_fail "the DESTDIR install and the package differ: $(cat "$E2E_TMP/trees.diff")"

# --- Desktop entry, metainfo, icons, release lists -----------------------------
desktop=$(installed_file "$unpacked" './usr/share/applications/*.desktop')
desktop-file-validate "$desktop" || e2e_fail "desktop-file-validate rejects $desktop"
grep -qx 'Exec=vendral' "$desktop" || e2e_fail "$desktop does not start vendral"
metainfo=$(installed_file "$unpacked" './usr/share/metainfo/*.metainfo.xml')
appstreamcli validate --no-net "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
  e2e_fail "appstreamcli: $(cat "$E2E_TMP/appstream.log")"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  e2e_fail "the metainfo does not launch $(basename "$desktop")"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || e2e_fail "newest release in the metainfo is $newest, the program is $version"
changelog=$(zcat "$unpacked/usr/share/doc/vendral/changelog.gz" | head -n 1)
[[ "$changelog" == "vendral ($version) "* ]] || e2e_fail "the changelog starts with: $changelog"
for size in 16 22 24 32 48 64 128 256; do
  icon=$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/vendral.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] ||
    e2e_fail "no ${size}x$size icon at $icon"
done
zcat "$unpacked/usr/share/man/man6/vendral.6.gz" | grep -q "^\.TH VENDRAL 6 .*Vendral $version" ||
  e2e_fail "the manual page does not name version $version"
# Each page names the data folder where its own install put it.
zcat "$unpacked/usr/share/man/man6/vendral.6.gz" | grep -qx '\.I /usr/share/vendral' ||
  e2e_fail "the package's manual page does not name /usr/share/vendral"
zcat "$destdir/usr/local/share/man/man6/vendral.6.gz" | grep -qx '\.I /usr/local/share/vendral' ||
  e2e_fail "the installed manual page does not name /usr/local/share/vendral"
grep -qx 'StartupWMClass=vendral' "$desktop" || e2e_fail "$desktop does not name the window's class"

# --- The installed program's command line ---------------------------------------
installed=$(installed_file "$unpacked" './usr/*/vendral')
for option in --help -h; do
  out=$(cd "$elsewhere" && "$installed" "$option") || e2e_fail "$option failed"
  [[ "$out" == "Usage: vendral "* ]] || e2e_fail "$option printed: $out"
done
[ "$(cd "$elsewhere" && "$installed" --version)" = "vendral $version" ] || e2e_fail "--version differs"
code=0
(cd "$elsewhere" && "$installed" --no-such-option) >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" -eq 2 ] || e2e_fail "a wrong option ended with $code, not 2"
[ ! -s "$E2E_TMP/out" ] && [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] && grep -q -- '--no-such-option' "$E2E_TMP/err" ||
  e2e_fail "a wrong option printed: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"

# --- Without its data ---------------------------------------------------------------
program=$(installed_file "$destdir" './usr/*/vendral')
mv "$destdir/usr/local/share/vendral" "$destdir/usr/local/share/moved"
code=0
(cd "$elsewhere" && VENDRAL_DATA_DIR=$E2E_TMP/nothing "$program") >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" -eq 1 ] || e2e_fail "without data the game ended with $code: $(cat "$E2E_TMP/err")"
for place in "$E2E_TMP/nothing (VENDRAL_DATA_DIR)" "$destdir/usr/local/share/vendral (installed data)" \
  "$(dirname "$program")/gfx (beside the program)"; do
  grep -qF "$place" "$E2E_TMP/err" || e2e_fail "the error does not name $place: $(cat "$E2E_TMP/err")"
done
e2e_log "installed, packaged (Depends: $depends), validated, and both trees show the menu"
