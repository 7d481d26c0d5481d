#!/usr/bin/env bash
# The game reads settings.ini beside options.dat when it starts: a value it
# cannot use is named on one line of the error log, and the game plays on
# with the default.
source "$(dirname "$0")/gui_lib.sh"

printf '# my own notes\n[keys]\nleft = NoSuchKey\n' >"$WORK/settings.ini"
start_game
game=$(pass_speed_dialog)
grep -q "settings.ini: \[keys\] left = NoSuchKey is not valid; using the default" "$ERR" ||
    fail "the bad binding was not reported"
quit_by_button "$game"
grep -q "^# my own notes$" "$WORK/settings.ini" || fail "settings.ini lost the player's notes"
echo "PASS"
