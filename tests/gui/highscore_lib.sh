#!/usr/bin/env bash
# Helpers of the highscore tests, sourced after gui_lib.sh: a score server of
# the test's own, a game played to its highscore dialog and the dialog's
# buttons and inputs.

FILES="python3 $(dirname "$0")/highscore_files.py"
DIALOG='^enter your name to save your higscore !$'

# start_score_server [--never-answer]: starts score_server.py on a port of
# its own and points the game at it (MOSSBRICK_SCORE_URL); the body of the
# last upload lands in $WORK/body.
start_score_server() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/score_server.py" "$WORK/port" "$WORK/body" "$@" &
    SERVER_PID=$!
    trap 'kill "$SERVER_PID" 2>/dev/null || true; cleanup' EXIT
    local deadline=$((SECONDS + 20))
    until [ -s "$WORK/port" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the score server did not start"
        sleep 0.1
    done
    export MOSSBRICK_SCORE_URL="http://127.0.0.1:$(cat "$WORK/port")/games/mossbrick/savescore.php"
}

# play_to_the_end GAME-WINDOW: ends the demonstration with a key and drops
# tile after tile until the field is full and the dialog shows. Sets DIALOG_ID
# and FINAL_SCORE (the last score of the status text).
play_to_the_end() {
    local game=$1 deadline=$((SECONDS + 150)) score main
    # After an entry the main window shows the list; its quick "OK" starts
    # the next game in the demonstration's variant. The first game takes
    # over the demonstration with a key.
    main=$(xdotool search --onlyvisible --name '^Mossbrick$' 2>/dev/null | head -n 1 || true)
    if [ -n "$main" ]; then
        click "$main" 492 405
        wait_until 10 "the main window to hide at the start" main_window_hidden
    else
        key "$game" Down
    fi
    FINAL_SCORE=""
    while :; do
        DIALOG_ID=$(xdotool search --onlyvisible --name "$DIALOG" 2>/dev/null | head -n 1 || true)
        [ -n "$DIALOG_ID" ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end in the highscore dialog"
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            local status=0
            wait "$GAME_PID" || status=$?
            fail "the game ended during play (exit status $status)"
        fi
        score=$(score_of "$game")
        [ -n "$score" ] && FINAL_SCORE=$score
        key "$game" space 2>/dev/null || true
        sleep 0.1
    done
    [ -n "$FINAL_SCORE" ] || fail "no score in the status text"
    # Keys the dialog gets in its first moment are the game's (the last
    # spaces above); a player reads the title before typing.
    sleep 0.5
}

main_window_hidden() { ! xdotool search --onlyvisible --name '^Mossbrick$' >/dev/null 2>&1; }
main_window_shown() { ! main_window_hidden; }
dialog_gone() { ! xdotool search --onlyvisible --name "$DIALOG" >/dev/null 2>&1; }

# press BUTTON: clicks "upload", "ok" or "cancel" of the dialog.
press() {
    local x
    case $1 in upload) x=185 ;; ok) x=255 ;; cancel) x=330 ;; esac
    xdotool windowfocus --sync "$DIALOG_ID"
    click "$DIALOG_ID" "$x" 227
    wait_until 10 "the dialog to close after $1" dialog_gone
}

# fill_inputs NAME: empties the four inputs and types NAME into the first.
fill_inputs() {
    local y
    xdotool windowfocus --sync "$DIALOG_ID"
    for y in 47 102 132 162; do
        click "$DIALOG_ID" 225 "$y"
        xdotool key ctrl+a BackSpace
    done
    if [ -n "$1" ]; then
        click "$DIALOG_ID" 225 47
        xdotool type --delay 20 "$1"
    fi
}

entries() { $FILES entries "$WORK/highscore.dat"; }

# The status text is written every 100 ms and not while the dialog runs, so
# the last score a test saw there may be a few points short of the final
# one. expect_entry LINE NAME: the entry LINE of `entries` holds NAME, the
# medium variant and a score no lower than the last one shown; sets SCORE.
expect_entry() {
    local name rest
    IFS='|' read -r name SCORE rest <<<"$1"
    [ "$name|$rest" = "$2|1,1,1,1,1" ] || fail "the entry: $1"
    [ -n "$SCORE" ] && [ "$SCORE" -ge "$FINAL_SCORE" ] ||
        fail "the entry's score $SCORE is below the last one shown ($FINAL_SCORE)"
}
