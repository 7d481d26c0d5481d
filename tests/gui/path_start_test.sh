#!/usr/bin/env bash
# Started through PATH the game gets only its bare name as first argument;
# it then reads its data from /proc/self/exe, and the speed dialog shows its
# pictures.
source "$(dirname "$0")/gui_lib.sh"

start_game_by_name
dialog=$(find_window 20 '^select speed:$')
grep -q "^startup of /proc/self/exe" "$OUT" || fail "the game did not fall back to /proc/self/exe"
# Inside the "fast computer" button: its picture is dark, a bare button grey.
dark_picture() { local b; b=$(brightness "$dialog" 100 340); [ -n "$b" ] && [ "$b" -lt 100 ]; }
wait_until 10 "the picture on the speed button" dark_picture
answer_speed_dialog 70 375
find_window 30 'fps;' >/dev/null
echo "PASS"
