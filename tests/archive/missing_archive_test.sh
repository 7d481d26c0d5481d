#!/usr/bin/env bash
# A game whose first argument names a file that carries no data archive
# (here /bin/true) still starts and plays: the speed dialog shows its
# buttons without pictures, nothing is loaded and nothing is reported
# missing, the demonstration game runs, and the quit button ends the game
# normally.
source "$(dirname "$0")/../gui/gui_lib.sh"

wait_for_display
(cd "$WORK" && exec -a /bin/true "$GAME" >"$OUT" 2>"$ERR") &
GAME_PID=$!

dialog=$(find_window 20 '^select speed:$')
grep -q "^startup of /bin/true" "$OUT" || fail "the game did not take /bin/true as its own file"
# Inside the "fast computer" button: with its picture it is dark, a bare
# button grey (the pictures are set before the dialog shows).
bare_button() { local b; b=$(brightness "$dialog" 100 340); [ -n "$b" ] && [ "$b" -gt 150 ]; }
wait_until 10 "the fast computer button without picture" bare_button
answer_speed_dialog 70 280
game=$(find_window 30 'fps;')

# The game only advances while its view has the keyboard focus; without a
# window manager nobody gives it the focus but us.
xdotool windowfocus --sync "$game"
# The demonstration plays on: its score rises above the first tile's point.
playing() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -gt 1 ]; }
wait_until 60 "the demonstration scoring" playing

grep -q "loading texture" "$OUT" && fail "pictures were loaded without an archive"
grep -q "could not find texture" "$ERR" && fail "a missing list reported missing pictures"
grep -q "Error in" "$OUT" && fail "a missing sky description was reported as broken"

quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
grep -q "mossbrick closed normally." "$OUT" || fail "no closing line"
echo "PASS"
