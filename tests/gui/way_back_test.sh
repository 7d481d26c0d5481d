#!/usr/bin/env bash
# Without a window manager, nobody but the game hands the keyboard around.
# The demonstration plays with the pointer resting over the game window as
# it appears; Escape during a player's game brings up the main window, and
# its Escape or its closing gives the game back as it was; after a finished
# game, closing the main window lets the demonstration play behind. Keys go
# to wherever the X focus is (xdotool key without a window), with the
# pointer away from every window, so only the game's own focus hand-over
# lets them arrive.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

"$OPTIONS_WRITER" "$WORK/options.dat" 3 >/dev/null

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
until score_above 3; do
    xdotool key space
    wait_until 30 "a dropped tile" count_titles 3
    titles=0
done

# Escape, and Escape in the main window: the same game, and it takes keys.
way_back() {
    local close_with=$1 before
    xdotool key Escape
    wait_until 10 "the main window after Escape" main_shown
    before=$(score_of "$game")
    if [ "$close_with" = Escape ]; then
        xdotool key Escape
    else
        "$X_HELPER" close "$(find_window 10 '^Mossbrick$')"
    fi
    wait_until 10 "the main window to hide after its $close_with" main_hidden
    local now; now=$(score_of "$game")
    [ -n "$now" ] && [ "$now" -ge "$before" ] ||
        fail "after the main window's $close_with the score is '$now', it was $before"
    xdotool key space
    wait_until 30 "the game to take a drop after the main window's $close_with" score_above "$now"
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
dialog=$(find_window 10 "$DIALOG")
sleep 0.5  # the dialog takes no keys in its first moment
xdotool windowfocus --sync "$dialog"
xdotool key Escape
wait_until 10 "the main window with the last game's list" main_shown
pointer_away
xdotool key Escape
wait_until 10 "the main window to hide" main_hidden
wait_until 20 "the demonstration behind" score_above 1
import -window "$game" "$WORK/demonstration.png"
xdotool key Down
wait_until 10 "a player's game at score 1 after a key" score_is 1
quit_by_button "$game"
echo "PASS"
