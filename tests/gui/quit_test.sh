#!/usr/bin/env bash
# The "quit" button: exit status 0, the teardown lines in their order, the
# closing line, and options.dat with the game window's size.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"

# The teardown of the game view and its members, in this order, then the
# closing line, then the options saved at process exit.
expected=(
    "world free'd"
    "billboards free'd."
    "blur-texture free'd."
    "sound&music free'd."
    "game free'd."
    "glfont free'd"
    "mossbrick closed normally."
    "options saved to options.dat"
)
position=0
# Our lines start with a line feed, so the last one has none after it.
while IFS= read -r line || [ -n "$line" ]; do
    [ "$position" -lt "${#expected[@]}" ] || break
    if [ "${line# }" = "${expected[$position]}" ]; then position=$((position + 1)); fi
done <"$OUT"
[ "$position" = "${#expected[@]}" ] ||
    fail "teardown line '${expected[$position]}' missing or out of order"

[ -f "$WORK/options.dat" ] || fail "no options.dat written"
size=$(stat -c %s "$WORK/options.dat")
[ "$size" = 980 ] || fail "options.dat has $size bytes"
[ "$(options_int 852)" = 513 ] || fail "window_width $(options_int 852) saved, expected 513"
[ "$(options_int 856)" = 553 ] || fail "window_height $(options_int 856) saved, expected 553"
echo "PASS"
