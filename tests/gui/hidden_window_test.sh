#!/usr/bin/env bash
# With its window unmapped (as a window manager does on iconifying) the game
# stops drawing and waits for events, about ten passes a second, while the
# loop goes on (the status text is still rewritten); mapped again it draws
# at its full rate at once.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
xdotool windowfocus --sync "$game"
fps_of() { title_of "$game" | sed -n 's/.* min \([0-9.]*\) fps;.*/\1/p'; }
fps_below() { local f; f=$(fps_of); [ -n "$f" ] && awk -v f="$f" -v m="$1" 'BEGIN { exit !(f < m) }'; }
fps_above() { local f; f=$(fps_of); [ -n "$f" ] && awk -v f="$f" -v m="$1" 'BEGIN { exit !(f > m) }'; }
wait_until 30 "the status text to show a frame rate" fps_above 15

xdotool windowunmap --sync "$game"
wait_until 10 "about ten passes a second while unmapped" fps_below 11
wait_until 30 "status updates while unmapped" count_titles 10
fps_below 11 || fail "the unmapped game sped up again: $(fps_of) fps"

xdotool windowmap --sync "$game"
wait_until 10 "the full frame rate once mapped again" fps_above 15
echo "PASS"
