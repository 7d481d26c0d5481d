#!/usr/bin/env bash
# Helpers of the GUI tests: each test starts the real game in a fresh working
# folder on the X server that with_xvfb.sh gave it, drives it with xdotool and
# waits for conditions with deadlines.
set -euo pipefail

GAME="$(realpath "${MOSSBRICK_EXE:?set MOSSBRICK_EXE to the built game}")"
WORK="$(mktemp -d)"
OUT="$WORK/stdout.log"
ERR="$WORK/stderr.log"
GAME_PID=""
X_HELPER="${X_HELPER:-}"
# The game has no sound system yet; SDL's dummy driver keeps the audio
# start-up independent of the machine.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# xdotool types a name such as "Zoë" only in a UTF-8 locale, and a fresh
# machine's shell may have none set.
export LC_ALL=C.UTF-8
# The English texts the checks read, whatever language the caller's
# desktop asks for; MOSSBRICK_TEST_LANGUAGE runs a test in another language,
# whose texts the helpers take from the build's catalogues.
if [ -n "${MOSSBRICK_TEST_LANGUAGE:-}" ]; then
    export LANGUAGE="$MOSSBRICK_TEST_LANGUAGE"
else
    unset LANGUAGE
fi
# shown TEXT: TEXT as the game shows it in the test's language.
shown() {
    TEXTDOMAINDIR="$(dirname "$GAME")/locale" gettext -d mossbrick "$1"
}
SPEED_TITLE="$(shown "select speed:")"
# xdotool's search misses letters beyond ASCII in a name: they match any.
SPEED_TITLE_RE="^$(printf '%s' "$SPEED_TITLE" | LC_ALL=C sed 's/[^ -~][^ -~]*/.*/g')\$"
if [ -n "${MOSSBRICK_TEST_LANGUAGE:-}" ] && [ "$SPEED_TITLE" = "select speed:" ]; then
    echo "FAIL: no $MOSSBRICK_TEST_LANGUAGE catalogue beside $GAME" >&2
    exit 1
fi

cleanup() {
    local test_status=$?
    # A failure inside $(...) could not collect the game; this shell can.
    if [ "$test_status" != 0 ] && [ -n "$GAME_PID" ] && [ -z "$GAME_END" ] && game_ended; then
        echo "--- the game $GAME_END" >&2
    fi
    # The folder goes once the game has: its quit saves into it.
    stop_game
    rm -rf "$WORK"
}
trap cleanup EXIT

# game_is_ours: true while $GAME_PID is the game this test started. Process
# ids come round again soon here (pid_max 32768), and a signal must never
# reach another test's game: the game is a child of the test's shell.
game_is_ours() {
    [ -n "$GAME_PID" ] && [ "$(ps -o ppid= -p "$GAME_PID" 2>/dev/null | tr -d ' ')" = "$$" ]
}

# stop_game: ends the game with SIGTERM, which runs its quit routine (the
# files saved), and waits for it; a game still there after 10 s is killed.
stop_game() {
    if game_is_ours; then
        kill "$GAME_PID" 2>/dev/null || true
        local deadline=$((SECONDS + 10))
        while game_is_ours && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
        if game_is_ours; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi
        wait "$GAME_PID" 2>/dev/null || true
    fi
    GAME_PID=""
}

fail() {
    echo "FAIL: $*" >&2
    [ -n "${GAME_END:-}" ] && echo "--- the game $GAME_END" >&2
    echo "--- stdout of the game:" >&2; cat "$OUT" >&2 || true
    echo "--- stderr of the game:" >&2; cat "$ERR" >&2 || true
    exit 1
}

# game_ended: true once the game has ended; then GAME_END tells how (an
# exit status or the signal that killed it), so that a test that fails
# because the game went away says whether it crashed or quit. Only the
# shell that started the game can collect it: inside $(...) the status is
# told by `cleanup` when the test ends.
GAME_END=""
game_ended() {
    kill -0 "$GAME_PID" 2>/dev/null && return 1
    [ -n "$GAME_END" ] && return 0
    local status=0
    if [ "$BASHPID" != "$$" ]; then
        GAME_END="ended (the test's own shell tells how when it exits)"
        return 0
    fi
    wait "$GAME_PID" 2>/dev/null || status=$?
    if [ "$status" -gt 128 ]; then
        GAME_END="was killed by signal $((status - 128)) ($(kill -l "$status" 2>/dev/null || echo unknown))"
    else
        GAME_END="exited with status $status"
    fi
    return 0
}

# On a busy machine the server may take a moment before it takes
# connections.
wait_for_display() {
    local deadline=$((SECONDS + 20))
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: display $DISPLAY does not answer" >&2; exit 1; }
        sleep 0.1
    done
}

# Runs the game in the work folder, in the background.
start_game() {
    wait_for_display
    (cd "$WORK" && exec "$GAME" >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}

# Runs the game the way a shell finds it on PATH: its first argument is then
# only its bare name.
start_game_by_name() {
    wait_for_display
    (cd "$WORK" && PATH="$(dirname "$GAME"):$PATH" exec "$(basename "$GAME")" >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}

# rgb WINDOW X Y: "R G B" (0..255) of one pixel of the window.
rgb() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# brightness WINDOW X Y: the grey level 0..255 of one pixel of the window.
brightness() {
    import -window "$1" -crop "1x1+$2+$3" -colorspace Gray -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*gray(\([0-9.]*\)).*/\1/p' | cut -d. -f1
}

# wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for: $what"
        [ "${EXPECT_EXIT:-0}" = 1 ] || ! game_ended || fail "the game ended while waiting for: $what"
        sleep 0.1
    done
}

# find_window SECONDS REGEX: prints the id of the first window whose name
# matches.
find_window() {
    local seconds=$1 regex=$2 id=""
    local deadline=$((SECONDS + seconds))
    while :; do
        id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$SECONDS" -lt "$deadline" ] || fail "no window named /$regex/ within ${seconds}s"
        ! game_ended || fail "the game ended before a window named /$regex/ appeared"
        sleep 0.1
    done
}

title_of() { xdotool getwindowname "$1" 2>/dev/null || true; }

# count_titles N: true once the title of window $game has been rewritten N
# times since `titles` was last set to 0 (the status step rewrites it about
# ten times a second while the main loop runs).
titles=0
last_title=""
count_titles() {
    local t
    t=$(title_of "$game")
    if [ "$t" != "$last_title" ]; then
        last_title=$t
        titles=$((titles + 1))
    fi
    [ "$titles" -ge "$1" ]
}

# The score in the status text of window $1 (empty without a running game).
score_of() { title_of "$1" | sed -n 's/^score: \([0-9][0-9]*\) level: .*/\1/p'; }

# click WINDOW X Y: a left click at a point of the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3"
    xdotool click 1
}

# key WINDOW KEY...: focuses the window and types the keys.
key() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key "$@"
}

# answer_speed_dialog X Y: clicks the speed dialog at (X, Y) until it goes
# away. A click that arrives while the new window is still being mapped can
# be lost, so it is repeated after a second.
answer_speed_dialog() {
    local dialog deadline=$((SECONDS + 20))
    dialog=$(find_window 20 "$SPEED_TITLE_RE")
    while xdotool search --onlyvisible --name "$SPEED_TITLE_RE" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the speed dialog did not take the click"
        # The dialog may go between the test and the click.
        click "$dialog" "$1" "$2" 2>/dev/null || true
        local wait_until_s=$((SECONDS + 1))
        while [ "$SECONDS" -le "$wait_until_s" ] &&
            xdotool search --onlyvisible --name "$SPEED_TITLE_RE" >/dev/null 2>&1; do
            sleep 0.1
        done
    done
}

# Answers the speed question of a first start with "medium computer" and
# prints the id of the game window once its status text shows.
pass_speed_dialog() {
    answer_speed_dialog 70 280 >&2
    find_window 30 'fps;'
}

# wait_for_exit SECONDS: waits for the game to end and sets EXIT_STATUS.
# (Not in a $(...) subshell: only this shell can collect its child.)
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within $1s"
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$GAME_PID" || EXIT_STATUS=$?
    GAME_PID=""
}

# quit_by_button WINDOW: clicks the game window's "quit" button (again, should
# a click be lost) until the game has ended; sets EXIT_STATUS.
quit_by_button() {
    local deadline=$((SECONDS + 20))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the quit button did not end the game"
        click "$1" 495 545 2>/dev/null || true
        local retry=$((SECONDS + 2))
        while [ "$SECONDS" -le "$retry" ] && kill -0 "$GAME_PID" 2>/dev/null; do sleep 0.1; done
    done
    wait_for_exit 1
}

# A 32-bit little-endian integer of options.dat at a byte offset.
options_int() { od -An -t d4 -j "$1" -N 4 "$WORK/options.dat" | tr -d ' '; }

# Runs the game in the work folder like start_game, but as an ordinary user
# (nobody, when the test runs as root): root reads files of mode 000, a
# player does not. The work folder becomes that user's.
start_game_as_ordinary_user() {
    wait_for_display
    local as=()
    if [ "$(id -u)" = 0 ]; then
        chown -R 65534:65534 "$WORK"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    (cd "$WORK" && HOME="$WORK" exec "${as[@]}" "$GAME" >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}
