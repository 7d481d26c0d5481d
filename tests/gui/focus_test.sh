#!/usr/bin/env bash
# The game only advances while its view has the keyboard focus: taking the
# focus away stops the demonstration, a click into the view resumes it.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

start_game
game=$(pass_speed_dialog)
xdotool windowfocus --sync "$game"
score_above() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -gt "$1" ]; }
wait_until 60 "the demonstration's score to pass 2" score_above 2

"$X_HELPER" unfocus
# Title rewrites (count_titles) give the game time.
wait_until 20 "a few status updates" count_titles 5
stopped=$(score_of "$game")
titles=0
wait_until 30 "thirty status updates without focus" count_titles 30
[ "$(score_of "$game")" = "$stopped" ] || fail "the score moved from $stopped without focus"

# A middle click moves the camera, leaves the demonstration running and
# gives the view the focus back.
xdotool mousemove --window "$game" 256 300
xdotool click 2
wait_until 60 "the demonstration to go on after a click" score_above "$stopped"
echo "PASS"
