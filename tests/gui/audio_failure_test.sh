#!/usr/bin/env bash
# When SDL's audio cannot start, the game says why and ends with status 2
# before its game window exists.
source "$(dirname "$0")/gui_lib.sh"
export SDL_AUDIODRIVER=no-such-audio-driver

start_game
EXPECT_EXIT=1
answer_speed_dialog 70 280
wait_for_exit 20
[ "$EXIT_STATUS" = 2 ] || fail "exit status $EXIT_STATUS, expected 2"
grep -q "^Couldn't initialize SDL: " "$ERR" || fail "no SDL error line"
if grep -q "trying to initialize opengl" "$OUT"; then fail "the user interface was started"; fi
echo "PASS"
