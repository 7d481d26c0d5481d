#!/usr/bin/env bash
# A first start that fails before the speed question is answered (here: no
# display) writes no options.dat, so the next start still asks.
source "$(dirname "$0")/gui_lib.sh"

status=0
(cd "$WORK" && env -u DISPLAY timeout 30 "$GAME" >"$OUT" 2>"$ERR") || status=$?
[ "$status" != 0 ] || fail "the game started without a display"
[ "$status" != 124 ] || fail "the game hung without a display"
grep -q "Can't open display" "$ERR" || fail "no line about the display"
[ ! -e "$WORK/options.dat" ] || fail "a start that failed before the speed question saved options.dat"

start_game
answer_speed_dialog 70 280  # "medium computer"
game=$(find_window 30 'fps;')
quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
[ "$(options_int 0)" = 2 ] || fail "init_mode $(options_int 0) saved, expected the medium preset 2"
echo "PASS"
