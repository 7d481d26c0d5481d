#!/usr/bin/env bash
# Without a window manager, nobody but the game hands the keyboard around.
# The demonstration plays with the pointer resting over the game window as
# it appears; a player's game without the keyboard says "paused..";
# Escape during a player's game brings up the main window, and
# its Escape or its closing gives the game back as it was; after a finished
# game, closing the main window lets the demonstration play behind. Keys go
# to wherever the X focus is (xdotool key without a window), with the
# pointer away from every window, so only the game's own focus hand-over
# lets them arrive.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

# Nothing tumbling or sliding through the middle, where "paused.." is: no
# reflective metaball, no previews.
"$OPTIONS_WRITER" "$WORK/options.dat" 3 environment_mapping=0 tiles_preview=0 >/dev/null

score_above() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -gt "$1" ]; }
score_is() { [ "$(score_of "$game")" = "$1" ]; }
main_shown() { xdotool search --onlyvisible --name '^Mossbrick$' >/dev/null 2>&1; }
main_hidden() { ! main_shown; }
pointer_away() { xdotool mousemove 1020 764; }

# The pointer rests where the game window appears.
wait_for_display
xdotool mousemove 512 384
start_game
game=$(find_window 30 'fps;')
wait_until 30 "the demonstration to play with the pointer over the window" score_above 2

# A key ends the demonstration; the player's game takes keys.
pointer_away
xdotool key Down
wait_until 10 "the player's game at score 1" score_is 1

# Without the keyboard the player's game stands still and says "paused..":
# dark letter outlines in the middle of the sky, where the first tile has
# not yet come.
dark_in_middle() {
    import -window "$game" "$WORK/middle.png" 2>/dev/null || return 0
    convert "$WORK/middle.png" -crop 180x28+180+263 +repage -colorspace Gray -threshold 25% \
        -negate -format '%[fx:mean]' info:
}
paused_shown() { awk -v d="$(dark_in_middle)" 'BEGIN { exit !(d > 0.06) }'; }
paused_shown && fail "\"paused..\" while the game runs ($(dark_in_middle) dark)"
"$X_HELPER" unfocus
wait_until 10 "\"paused..\" without the keyboard" paused_shown
xdotool windowfocus --sync "$game"
until score_above 3; do
    xdotool key space
    wait_until 30 "a dropped tile" count_titles 3
    titles=0
done

# Typed the moment the main window appears, before it has the keyboard,
# Escape would go to the game: it is repeated until the window closes.
escape_main_window() {
    local deadline=$((SECONDS + 10))
    until main_hidden; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the main window's Escape did not close it"
        xdotool key Escape
        sleep 0.3
    done
}

# Escape, and Escape in the main window: the same game, and it takes keys.
way_back() {
    local close_with=$1 before
    xdotool key Escape
    wait_until 10 "the main window after Escape" main_shown
    before=$(score_of "$game")
    if [ "$close_with" = Escape ]; then
        escape_main_window
    else
        "$X_HELPER" close "$(find_window 10 '^Mossbrick$')"
        wait_until 10 "the main window to hide after its close" main_hidden
    fi
    local now; now=$(score_of "$game")
    [ -n "$now" ] && [ "$now" -ge "$before" ] ||
        fail "after the main window's $close_with the score is '$now', it was $before"
    # The keyboard moves once the main window has gone; a key typed in
    # between is lost, so the drop is repeated.
    local deadline=$((SECONDS + 30))
    until score_above "$now"; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the game took no drop after the main window's $close_with"
        xdotool key space
        sleep 0.3
    done
}
way_back Escape
way_back close

# A finished game: the dialog's "cancel", then the main window with the
# last game's list; closed, the demonstration plays behind and a key
# starts a game.
DIALOG='^enter your name to save your higscore !$'
dialog_shown() { xdotool search --onlyvisible --name "$DIALOG" >/dev/null 2>&1; }
deadline=$((SECONDS + 150))
until dialog_shown; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end in the highscore dialog"
    xdotool key space
    sleep 0.1
done
# The dialog takes no keys in its first moment. It is modal: its Escape
# arrives though the X focus stays on the game window.
sleep 0.5
xdotool key Escape
wait_until 10 "the main window with the last game's list" main_shown
pointer_away
escape_main_window
wait_until 20 "the demonstration behind" score_above 1
import -window "$game" "$WORK/demonstration.png"
xdotool key Down
wait_until 10 "a player's game at score 1 after a key" score_is 1
quit_by_button "$game"
echo "PASS"
