#!/usr/bin/env bash
# The Windows zip as a player meets it, under Wine: unpacked, vendral.exe
# starts and finds its data beside it; the difficulty changed in the menu is
# written to %APPDATA%\Vendral\settings.ini; a game played is recorded in
# %APPDATA%\Vendral\replays, and the Linux build verifies that replay
# checkpoint by checkpoint; started again, the game shows the difficulty
# chosen and the file still holds it. A path beyond the code page reaches
# vendral.exe from its command line whole, and from VENDRAL_DATA_DIR and
# VENDRAL_FRAME_LOG.
#
# Usage: test_zip.sh PATH/TO/vendral-VERSION-windows-x86_64.zip PATH/TO/LINUX/vendral

zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
linux_vendral=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
WIN_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/vendral_windows.XXXXXX")
. "$(dirname "$0")/wine_lib.sh"

# --- What the zip holds --------------------------------------------------
unzip -q "$zip" -d "$WIN_SCRATCH/unpacked"
game=$(ls -d "$WIN_SCRATCH"/unpacked/vendral-*-windows-x86_64)
for f in vendral.exe README.txt gfx/txMap.png gfx/font256.dat licences/LICENSE-SDL2.txt \
         licences/LICENSE-SDL2_mixer.txt licences/LICENSE-libpng.txt licences/LICENSE-zlib.txt \
         licences/LICENSE-DejaVu-fonts.txt; do
  [ -s "$game/$f" ] || { echo "FAIL: the zip has no $f" >&2; exit 1; }
done
# Linked statically: it needs nothing but what every Windows has.
imports=$(x86_64-w64-mingw32-objdump -p "$game/vendral.exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
for dll in $imports; do
  case $dll in
    kernel32.dll | user32.dll | gdi32.dll | opengl32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
    advapi32.dll | winmm.dll | imm32.dll | version.dll | setupapi.dll | msvcrt.dll | cfgmgr32.dll) ;;
    *) echo "FAIL: vendral.exe needs $dll, which the zip does not bring" >&2; exit 1 ;;
  esac
done

win_init "$game/vendral.exe"
shots=$E2E_TMP
difficulty=(256 96 512 64)

# --- First start: choose, play -----------------------------------------------
e2e_start_game "$E2E_BIN" "$E2E_TMP"
# The first start in a new prefix sets Wine up first.
window=$(e2e_wait_window Vendral 180)
folder=$(win_player_folder)
file=$folder/settings.ini
[ ! -e "$file" ] || e2e_fail "a settings file before anything was chosen"

e2e_choose_mittel "$window"
for ((i = 0; i < 600; i++)); do
  grep -qxF "difficulty = mittel" "$file" 2>/dev/null && break
  e2e_game_running || e2e_fail "the game ended before the settings were written"
  sleep 0.1
done
grep -qxF "difficulty = mittel" "$file" || e2e_fail "settings.ini never held the difficulty: $(cat "$file" 2>/dev/null)"
ls "$folder" | grep -q '\.new-' && e2e_fail "a new file was left beside settings.ini: $(ls "$folder")"

e2e_play_briefly "$window"

# Recorded on Windows, verified on Linux: the same game, checkpoint by
# checkpoint.
verified=""
for ((i = 0; i < 300; i++)); do
  replay=$(ls "$folder"/replays/*.vrp 2>/dev/null | head -n 1) || true
  if [ -n "$replay" ] && out=$("$linux_vendral" --verify-replay "$replay" 2>&1) &&
     [[ $out == *"verified, left"* ]]; then
    verified=$out
    break
  fi
  sleep 0.2
done
[ -n "$verified" ] || e2e_fail "the Linux build verified no replay of vendral.exe: ${out:-no file in $folder/replays}"
e2e_log "Linux build on the replay vendral.exe recorded: $verified"
[[ $verified =~ ([0-9]+)\ of\ ([0-9]+)\ checkpoints ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] &&
  [ "${BASH_REMATCH[1]}" -ge 3 ] || e2e_fail "too few checkpoints matched: $verified"

# A path beyond the code page, from the command line to the file: the same
# replay in a folder named "Jürgen Дмитрий" verifies under vendral.exe too.
named="$WIN_SCRATCH/Jürgen Дмитрий"
mkdir -p "$named"
cp "$replay" "$named/replay.vrp"
windows_path=$(LC_ALL=C.UTF-8 winepath -w "$named/replay.vrp" 2>/dev/null)
out=$(LC_ALL=C.UTF-8 "$WIN_WINE" "$game/vendral.exe" --verify-replay "$windows_path" 2>&1) ||
  e2e_fail "vendral.exe did not verify $windows_path: $out"
[[ $out == *"Jürgen Дмитрий"*"verified, left"* ]] || e2e_fail "vendral.exe named the path otherwise: $out"
e2e_log "$out"

# And from the environment: vendral.exe alone, its data only where
# VENDRAL_DATA_DIR names it, in that folder.
mkdir -p "$WIN_SCRATCH/alone"
cp "$game/vendral.exe" "$WIN_SCRATCH/alone/"
cp -r "$game/gfx" "$named/data"
data_dir=$(LC_ALL=C.UTF-8 winepath -w "$named/data" 2>/dev/null)
out=$(LC_ALL=C.UTF-8 VENDRAL_DATA_DIR=$data_dir "$WIN_WINE" "$WIN_SCRATCH/alone/vendral.exe" \
  --verify-replay "$windows_path" 2>&1) || e2e_fail "vendral.exe found no data in VENDRAL_DATA_DIR=$data_dir: $out"
[[ $out != *"no game data"* ]] || e2e_fail "vendral.exe passed over VENDRAL_DATA_DIR=$data_dir: $out"
e2e_log "VENDRAL_DATA_DIR=$data_dir: $out"

e2e_quit_from_mittel_menu "$window"

# --- Second start: kept --------------------------------------------------------
# Its frames are logged where VENDRAL_FRAME_LOG names, in the folder beyond
# the code page.
LC_ALL=C.UTF-8 VENDRAL_FRAME_LOG="$(LC_ALL=C.UTF-8 winepath -w "$named")\\frames.log" \
  e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral 120)
e2e_mouse_move "$window" 512 128
n=$(e2e_wait_like "$shots/mittel.png" "$shots/second.png" "$window" "${difficulty[@]}" 20) ||
  e2e_fail "the second start does not show \"mittel\" ($n pixels differ)"
grep -qxF "difficulty = mittel" "$file" || e2e_fail "settings.ini lost the difficulty: $(cat "$file")"
e2e_key "$window" Escape
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE on the second start"
grep -q ' shown$' "$named/frames.log" 2>/dev/null ||
  e2e_fail "no frame log in $named: $(ls "$named")"
e2e_log "the zip plays, keeps its settings in %APPDATA%\\Vendral and records replays Linux verifies"
