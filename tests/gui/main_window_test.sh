#!/usr/bin/env bash
# The main window and the options window as a player uses them: Escape
# brings up both, every window carries the game's class and icon, closing
# the main window leaves the game running, a ticked
# option takes effect at once, the quick and custom starts hide the main
# window and start their variant, "refresh list" writes the full page, the
# Help tab shows the help page from the data archive, and everything chosen
# is in options.dat after quit.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

start_game
game=$(pass_speed_dialog)
key "$game" Down  # ends the demonstration: the player's game runs

shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
hidden() { ! shown "$1"; }
logged() { grep -q "$1" "$OUT"; }
# Keys for the game go to the view: after the player worked in another
# window, a click into the view (away from the playfield) brings them back.
game_key() {
    click "$game" 20 60
    key "$game" "$@"
}

key "$game" Escape
main=$(find_window 10 '^Mossbrick$')
options=$(find_window 10 '^Options:$')

# The desktop knows every window as the game's (the class the desktop entry
# names), with the game's icon.
for window in "$game" "$main" "$options"; do
    class=$(xprop -id "$window" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "mossbrick", "Mossbrick"' ] || fail "window $window: $class"
    # Read whole: head would end xprop early, which pipefail reports.
    icon=$(xprop -id "$window" _NET_WM_ICON)
    icon=${icon%%$'\n'*}
    [ "$icon" = $'_NET_WM_ICON(CARDINAL) = \tIcon (48 x 48):' ] || fail "window $window: $icon"
done

# The window manager's close button only hides the main window.
"$X_HELPER" close "$main"
wait_until 10 "the main window to hide" hidden '^Mossbrick$'
title=$(title_of "$game")
title_moves() { [ "$(title_of "$game")" != "$title" ]; }
wait_until 10 "the game to go on after the main window closed" title_moves

# "alpha blending   :", the first leaf of the open tree, applies at once.
click "$options" 229 70
wait_until 10 "the OpenGL state to be re-applied" logged 'glchange'
click "$options" 372 543  # OK
wait_until 10 "the options window to hide" hidden '^Options:$'

# A puzzle from the quick page, then "start game" on the custom page after
# choosing "tintrow": the puzzle's length, tiles and size stay.
game_key Escape
main=$(find_window 10 '^Mossbrick$')
click "$main" 452 108  # start puzzle
wait_until 10 "the puzzle to hide the main window" hidden '^Mossbrick$'
game_key Escape
main=$(find_window 10 '^Mossbrick$')
click "$main" 83 38    # the "custom" tab
click "$main" 180 157  # tintrow
click "$main" 372 221  # start game
wait_until 10 "the custom game to hide the main window" hidden '^Mossbrick$'

# "refresh list" on the Highscores page writes the page and shows it.
game_key Escape
main=$(find_window 10 '^Mossbrick$')
click "$main" 133 12   # the "Highscores" tab
click "$main" 312 407  # refresh list
page_written() { [ -s "$WORK/highscore_full.html" ]; }
wait_until 20 "highscore_full.html" page_written

# The test's folder has no help page: the Help tab shows the archive's.
grep -q '^help page: data/help/index.html in the data archive$' "$OUT" ||
    fail "the help page was not taken from the data archive"
click "$main" 200 12   # the "Help" tab
help_has_text() {
    local spread
    spread=$(import -window "$main" -crop 480x300+10+50 +repage -colorspace Gray \
        -format '%[fx:standard_deviation]' info: 2>/dev/null) || return 1
    awk -v s="$spread" 'BEGIN { exit !(s > 0.1) }'
}
wait_until 10 "text on the Help tab" help_has_text

quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "the game ended with status $EXIT_STATUS"
variant="$(options_int 20) $(options_int 24) $(options_int 28) $(options_int 32) $(options_int 36)"
[ "$variant" = "2 3 2 1 2" ] || fail "saved variant (style length tiles width height) $variant"
[ "$(od -An -t u1 -j 868 -N 1 "$WORK/options.dat" | tr -d ' ')" = 0 ] ||
    fail "alpha_blending not saved as 0"
echo "PASS"
