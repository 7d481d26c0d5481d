#!/usr/bin/env bash
# The demonstration running under Xvfb for a set time at the "fast
# computer" preset (textures, sky, cube mapping, particles), with the
# game's resident size sampled every few seconds. After a warm-up (a
# quarter of the time, at most 60 s) the size may grow by at most
# SOAK_ALLOWED_MB (default 24) and by at most SOAK_ALLOWED_PERCENT (default
# 10) of its size then; the game must still be running at the end and quit
# normally.
# Usage: soak_demo.sh SECONDS  (with MOSSBRICK_EXE set; run it in with_xvfb.sh)
source "$(dirname "$0")/../gui/gui_lib.sh"
seconds=${1:-60}
allowed_kb=$((${SOAK_ALLOWED_MB:-24} * 1024))
allowed_percent=${SOAK_ALLOWED_PERCENT:-10}
interval=5
warm_up=$((seconds / 4 < 60 ? seconds / 4 : 60))

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"; }

start_game
answer_speed_dialog 70 370  # "fast computer"
game=$(find_window 30 'fps;')
# The demonstration only advances while the view has the keyboard focus.
xdotool windowfocus --sync "$game"

start=$SECONDS
baseline=""
largest=0
samples=()
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    sleep "$interval"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after $((SECONDS - start)) s"
    now=$(rss_kb)
    elapsed=$((SECONDS - start))
    samples+=("$elapsed:$now")
    if [ -z "$baseline" ] && [ "$elapsed" -ge "$warm_up" ]; then baseline=$now; fi
    [ "$now" -gt "$largest" ] && largest=$now
done
last=$now
title=$(title_of "$game")
quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"

echo "samples (s:kB): ${samples[*]}"
echo "title at the end: $title"
growth=$((last - baseline))
echo "summary: ${seconds} s, resident ${baseline} kB after ${warm_up} s, ${last} kB at the end" \
     "(growth ${growth} kB), largest ${largest} kB"
[ "$growth" -le "$allowed_kb" ] || fail "the game grew by ${growth} kB after its warm-up"
[ $((growth * 100)) -le $((baseline * allowed_percent)) ] ||
    fail "the game grew by ${growth} kB after its warm-up, more than ${allowed_percent} % of ${baseline} kB"
echo "PASS"
