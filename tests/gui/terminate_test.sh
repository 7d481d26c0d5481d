#!/usr/bin/env bash
# A TERM signal (a kill, a logout) ends the game at once. It is an abnormal
# end: nothing is saved, so options.dat stays as it was.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
rm -f "$WORK/options.dat"
kill -TERM "$GAME_PID"
wait_for_exit 5
[ "$EXIT_STATUS" = 143 ] || fail "exit status $EXIT_STATUS after SIGTERM (expected 143)"
[ ! -e "$WORK/options.dat" ] || fail "options.dat written on an abnormal end"
echo "PASS"
