#!/usr/bin/env bash
# Helpers of the install tests, on top of the GUI tests' helpers.
source "$(dirname "$0")/../gui/gui_lib.sh"

# start_installed BIN COMMAND...: runs the installed game's command line with
# BIN first on PATH, a fresh HOME without XDG_DATA_HOME, from the folder
# $WORK/cwd, as a desktop or a terminal would.
start_installed() {
    local bin=$1
    shift
    mkdir -p "$WORK/home" "$WORK/cwd"
    wait_for_display
    (cd "$WORK/cwd" && exec env -u XDG_DATA_HOME HOME="$WORK/home" PATH="$bin:$PATH" "$@" \
        >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}

# exec_line_of DESKTOP_FILE: the command of the desktop entry.
exec_line_of() {
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$1")
    [ -n "$exec_line" ] || fail "no Exec line in $1"
    echo "$exec_line"
}

# play_and_quit BIN COMMAND...: starts the installed game, answers the speed
# question, quits, and checks that the player's files landed in
# ~/.local/share/mossbrick (none in the working folder), that the pictures
# and the help page came from the data archive.
play_and_quit() {
    local bin=$1
    rm -rf "$WORK/home" "$WORK/cwd"
    start_installed "$@"
    local game
    game=$(pass_speed_dialog)
    quit_by_button "$game"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
    local data="$WORK/home/.local/share/mossbrick"
    [ -d "$data" ] || fail "$data was not created"
    [ "$(stat -c %s "$data/options.dat" 2>/dev/null)" = 980 ] || fail "no options.dat in $data"
    [ -z "$(ls -A "$WORK/cwd")" ] || fail "files written into the working folder: $(ls -A "$WORK/cwd")"
    grep -q "player's files in $data" "$OUT" || fail "no log line naming $data"
    grep -q "loading texture" "$OUT" || fail "no texture was loaded"
    ! grep -q "could not find texture" "$ERR" || fail "the game did not find its data archive"
    # No page in the working folder: the game shows its own archive's.
    grep -qx "help page: data/help/index.html in the data archive" "$OUT" ||
        fail "the help page was not taken from the data archive: $(grep 'help page' "$OUT")"
}

# play_and_quit_from_desktop BIN DESKTOP_FILE: the same, started by the
# desktop entry's command.
play_and_quit_from_desktop() {
    local exec_line
    exec_line=$(exec_line_of "$2")
    # The Exec line holds no field codes or quoting, so word splitting is right.
    # shellcheck disable=SC2086
    play_and_quit "$1" $exec_line
}
