#!/usr/bin/env bash
# A logout (SIGTERM), a closed terminal (SIGHUP) and Ctrl-C (SIGINT) during a
# player's game end the game through its own quit routine: the teardown
# lines, exit status 0, and every file saved as on the "quit" button, with
# the options changed during the run.
source "$(dirname "$0")/gui_lib.sh"

for signal in TERM HUP INT; do
    rm -f "$WORK/options.dat" "$WORK/highscore.dat"
    start_game
    game=$(pass_speed_dialog)
    # Any key ends the demonstration and starts the player's game.
    key "$game" Down
    # A change of options: the window's size is stored at the quit.
    xdotool windowsize "$game" 640 600
    wide() { [ "$(xdotool getwindowgeometry "$game" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" = 640 ]; }
    wait_until 10 "the game window at its new size" wide

    kill -"$signal" "$GAME_PID"
    wait_for_exit 20
    [ "$EXIT_STATUS" = 0 ] || fail "SIG$signal: exit status $EXIT_STATUS (expected 0)"
    grep -q "mossbrick closed normally." "$OUT" || fail "SIG$signal: no closing line"
    grep -q "game free'd." "$OUT" || fail "SIG$signal: the game was not torn down"
    grep -q "options saved to options.dat" "$OUT" || fail "SIG$signal: no options saved"
    [ "$(stat -c %s "$WORK/options.dat")" = 980 ] || fail "SIG$signal: options.dat not whole"
    [ "$(options_int 852)" = 640 ] || fail "SIG$signal: window_width $(options_int 852) saved, expected 640"
    [ "$(options_int 856)" = 600 ] || fail "SIG$signal: window_height $(options_int 856) saved, expected 600"
    [ -f "$WORK/highscore.dat" ] || fail "SIG$signal: highscore.dat not saved"
    echo "SIG$signal: ok"
done
echo "PASS"
