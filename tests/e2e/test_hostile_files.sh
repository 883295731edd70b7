#!/usr/bin/env bash
# The player's files under hostile conditions, in a real window: a settings
# file that is a pipe and best times that are an endless device neither hang
# nor swallow the game (both are set aside, kept); a dead writer's unfinished
# file is cleared at start; a records list of more replays than fit scrolls
# with its buttons in place; and the replays folder deleted during a game
# costs neither a crash nor the setting changed just before the window closed.
#
# Usage: test_hostile_files.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

shots=$E2E_TMP
config=$XDG_CONFIG_HOME/vendral
data=$XDG_DATA_HOME/vendral
replays=$data/replays
rows=(112 136 800 470)  # the rows above the notices' band
back=(256 672 512 64)
start=(256 384 512 64)

mkdir -p "$config" "$replays"
mkfifo "$config/settings.ini"
ln -s /dev/zero "$data/best_times.txt"
sleep 0 &
dead=$!
wait "$dead"
echo "half a file" >"$config/settings.ini.new-$dead"
# The regression replays in turn, so that rows scrolled by differ.
kinds=("$(dirname "$0")"/../replays/*.vrp)
for ((i = 1; i <= 45; i++)); do
  cp "${kinds[i % ${#kinds[@]}]}" "$replays/$(printf '2026-12-%02d-12%04d.vrp' $((i / 4 + 1)) "$i")"
done

e2e_start_game "$E2E_BIN" "$E2E_TMP"
window=$(e2e_wait_window Vendral 60)
[ ! -e "$config/settings.ini.new-$dead" ] || e2e_fail "the dead writer's file is still there"
[ ! -e "$config/settings.ini" ] || e2e_fail "the pipe still stands as settings.ini"
aside=$(find "$config" -name 'settings.*.ini' -type p)
[ -n "$aside" ] || e2e_fail "the pipe was not kept beside: $(ls -l "$config")"
e2e_log "the pipe is kept as $(basename "$aside")"
e2e_mouse_move "$window" 512 300
e2e_wait_settled "$shots/menu.png" "$window" "${start[@]}"

# "Aufzeichnungen": the list, more rows than fit, and the best times set aside.
e2e_click "$window" 384 584
n=$(e2e_wait_differs "$shots/menu.png" "$shots/list.png" "$window" 100 130 800 40 500) ||
  e2e_fail "\"Aufzeichnungen\" did not open its list ($n pixels)"
e2e_mouse_move "$window" 1000 300
e2e_wait_settled "$shots/list.png" "$window" "${rows[@]}"
[ ! -e "$data/best_times.txt" ] || e2e_fail "best_times.txt (a link to /dev/zero) still stands"
[ -n "$(find "$data" -maxdepth 1 -name 'best_times.*.txt' -type l)" ] ||
  e2e_fail "the link was not kept beside: $(ls -l "$data")"

# The arrow key shows later rows, "zurück" staying in place; the wheel away
# from the player goes back up.
for ((i = 0; i < 10; i++)); do e2e_key "$window" Down; done
n=$(e2e_wait_differs "$shots/list.png" "$shots/scrolled.png" "$window" "${rows[@]}" 2000) ||
  e2e_fail "the arrow key did not scroll the list ($n pixels)"
e2e_wait_settled "$shots/scrolled.png" "$window" "${rows[@]}"
[ -z "${VENDRAL_SHOTS:-}" ] || cp "$shots"/{menu,list,scrolled}.png "$VENDRAL_SHOTS"/
n=$(e2e_region_diff "$shots/list.png" "$shots/scrolled.png" "$window" "${back[@]}")
[ "$n" -le 2 ] || e2e_fail "\"zurück\" moved with the rows ($n pixels)"
n=$(e2e_region_diff "$shots/list.png" "$shots/scrolled.png" "$window" "${back[@]}")
[ "$n" -le 2 ] || e2e_fail "\"zurück\" moved with the rows ($n pixels)"
for ((i = 0; i < 10; i++)); do xdotool click 4; done
n=$(e2e_wait_like "$shots/list.png" "$shots/up.png" "$window" "${rows[@]}" 200) ||
  e2e_fail "the wheel did not bring the first rows back ($n pixels)"
e2e_key "$window" Escape
n=$(e2e_wait_like "$shots/menu.png" "$shots/menu2.png" "$window" "${start[@]}" 200) ||
  e2e_fail "Escape did not leave the list ($n pixels)"

# A game, its replays folder deleted; M mutes, and the window closes at once.
e2e_click "$window" 512 416
n=$(e2e_wait_differs "$shots/menu2.png" "$shots/started.png" "$window" "${start[@]}" 1000) ||
  e2e_fail "\"Spiel starten\" did not start a game ($n pixels)"
rm -rf "$replays"
e2e_key "$window" m
e2e_close_window "$window"
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE: $(tail -n 5 "$E2E_GAME_ERR")"
grep -qxF "mute = yes" "$config/settings.ini" ||
  e2e_fail "the mute chosen before closing was lost: $(cat "$config/settings.ini" 2>&1)"
grep -q "not recorded" "$E2E_GAME_ERR" || e2e_fail "no word why the game was not recorded"
echo "PASS"
