#!/usr/bin/env bash
# The status text in the title, the demonstration playing itself, a key that
# ends it, and pausing with 'p'.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)

status_re='^score: [0-9]+ level: [0-9]+ time: 0 min [0-9.e+]+ fps;  [0-9]+ triangs/frame;  [0-9]+ ktriangs/sec;  ; https://mossbrick\.example\.org/$'
title_matches() { title_of "$game" | grep -Eq "$status_re"; }
wait_until 10 "the status text in the title" title_matches

# The game only advances while its view has the keyboard focus; without a
# window manager nobody gives it the focus but us.
xdotool windowfocus --sync "$game"

# The computer player scores a point with every tile it brings into play.
first=$(score_of "$game")
score_above() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -gt "$1" ]; }
wait_until 60 "the demonstration's score to rise above $first" score_above "$first"
wait_until 60 "the demonstration's score to pass 3" score_above 3

# Any key ends the demonstration and starts the player's game at 1 point.
key "$game" Down
score_is() { [ "$(score_of "$game")" = "$1" ]; }
wait_until 10 "a new game at score 1 after a key press" score_is 1

# Paused, a drop does nothing: no new tile comes into play. The title is
# rewritten about ten times a second, so twenty rewrites show that the
# game had time to react.
key "$game" p
# The "pause" button lights up (its light is bright yellow when on).
pause_light() { local r; r=$(rgb "$game" 8 545 | cut -d' ' -f1); [ -n "$r" ] && [ "$r" "$1" 200 ]; }
wait_until 10 "the pause button to light up" pause_light -gt
key "$game" space
titles=0
last=""
count_titles() {
    local t; t=$(title_of "$game")
    [ "$t" != "$last" ] && { last=$t; titles=$((titles + 1)); }
    [ "$titles" -ge 20 ]
}
wait_until 20 "twenty status updates while paused" count_titles
score_is 1 || fail "the score moved to $(score_of "$game") while paused"

# Resumed, the same drop lands the tile and the next one comes into play.
key "$game" p
wait_until 10 "the pause button to go dark" pause_light -lt
key "$game" space
wait_until 30 "a dropped tile after resuming" score_above 1
echo "PASS"
