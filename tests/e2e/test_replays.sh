#!/usr/bin/env bash
# Every game is recorded: a game played in the real window leaves a replay
# in the data folder that `vendral --verify-replay` checks checkpoint by
# checkpoint; "Aufzeichnungen" lists it and a click watches it, with the
# band marked "Aufzeichnung" on top; Escape leaves it for the list it was
# chosen from, a second Escape for the menu.
#
# Usage: test_replays.sh PATH/TO/vendral

. "$(dirname "$0")/lib.sh"
e2e_init "$@"

replays=$XDG_DATA_HOME/vendral/replays
e2e_open_game

e2e_play_briefly "$window"

verified=$(e2e_wait_replay_verified "$replays")
[[ $verified =~ ([0-9]+)\ of\ ([0-9]+)\ checkpoints ]] || e2e_fail "no checkpoint count: $verified"
[ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] && [ "${BASH_REMATCH[1]}" -ge 3 ] ||
  e2e_fail "too few checkpoints matched: $verified"

# "Aufzeichnungen" lists it; a click on its line watches it.
e2e_watch_first_replay "$window"
e2e_leave_replay_for_list "$window"
e2e_key "$window" Escape
n=$(e2e_wait_like "$shots/menu2.png" "$shots/back.png" "$window" 256 384 512 64 200) ||
  e2e_fail "Escape did not leave the list for the menu ($n pixels)"
e2e_close_window "$window"
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"
echo "PASS"
