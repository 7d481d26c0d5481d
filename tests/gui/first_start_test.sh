#!/usr/bin/env bash
# A first start (no options.dat) asks for the computer's speed; the chosen
# preset is applied and the game window opens with the demonstration.
source "$(dirname "$0")/gui_lib.sh"

start_game
dialog=$(find_window 20 '^select speed:$')
# The game window is not there before the question is answered.
[ -z "$(xdotool search --onlyvisible --name 'fps;' 2>/dev/null || true)" ] ||
    fail "the game window opened before the speed was chosen"

answer_speed_dialog 70 180  # "slow computer"
game=$(find_window 30 'fps;')
grep -q "trying to initialize opengl and the user interface." "$OUT" ||
    fail "no start-up line after the speed dialog"

quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
[ "$(options_int 0)" = 1 ] || fail "init_mode $(options_int 0) saved, expected the slow preset 1"
echo "PASS"
