#!/usr/bin/env bash
# Closing the game window through the window system ends the main loop: the
# process ends without the quit routine's closing line, and the options are
# still saved.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
"$X_HELPER" close "$game"
wait_for_exit 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
if grep -q "mossbrick closed normally." "$OUT"; then fail "the closing line was written"; fi
grep -q "options saved to options.dat" "$OUT" || fail "options not saved at exit"
[ "$(stat -c %s "$WORK/options.dat")" = 980 ] || fail "options.dat has the wrong size"
echo "PASS"
