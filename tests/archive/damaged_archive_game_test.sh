#!/usr/bin/env bash
# The game started on damaged or crafted data archives (the ones fuzzing
# found, and damaged pictures of every kind): each starts within seconds,
# plays its demonstration without the data it cannot use, says what it
# refused in one line, and quits normally.
# Usage: damaged_archive_game_test.sh ARCHIVE TEXT-EXPECTED-IN-THE-LOGS
source "$(dirname "$0")/../gui/gui_lib.sh"
archive=$(realpath "$1")
expected=$2

wait_for_display
# The first argument names the file that carries the game's data.
(cd "$WORK" && exec -a "$archive" "$GAME" >"$OUT" 2>"$ERR") &
GAME_PID=$!

answer_speed_dialog 70 280  # "medium computer": with sky, textures and splash
game=$(find_window 30 'fps;')
xdotool windowfocus --sync "$game"
playing() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -gt 1 ]; }
wait_until 60 "the demonstration scoring" playing
grep -qF -- "$expected" "$OUT" "$ERR" || fail "no line saying: $expected"

quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
grep -q "mossbrick closed normally." "$OUT" || fail "no closing line"
echo "PASS"
