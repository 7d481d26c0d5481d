#!/usr/bin/env bash
# Closing the speed question without an answer does not leave the game
# waiting for ever: it starts with the medium preset.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

start_game
dialog=$(find_window 20 '^select speed:$')
"$X_HELPER" close "$dialog"
game=$(find_window 30 'fps;')
grep -q "no speed selected, using the medium preset" "$OUT" || fail "no line about the default preset"
quit_by_button "$game"
[ "$(options_int 0)" = 2 ] || fail "init_mode $(options_int 0) saved, expected the medium preset 2"
echo "PASS"
