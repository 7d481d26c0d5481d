#!/usr/bin/env bash
# Helpers of the install tests, on top of the GUI tests' helpers.
source "$(dirname "$0")/../gui/gui_lib.sh"
BUILD="${MOSSBRICK_BUILD_DIR:?set MOSSBRICK_BUILD_DIR to the build folder}"

# start_like_desktop PREFIX_BIN: runs the Exec line of the desktop entry with
# PREFIX_BIN first on PATH, a fresh HOME without XDG_DATA_HOME, from /.
start_like_desktop() {
    local bin=$1 desktop=$2 exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -n "$exec_line" ] || fail "no Exec line in $desktop"
    mkdir -p "$WORK/home"
    wait_for_display
    # The Exec line holds no field codes or quoting, so word splitting is right.
    # shellcheck disable=SC2086
    (cd / && exec env -u XDG_DATA_HOME HOME="$WORK/home" PATH="$bin:$PATH" $exec_line \
        >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}

# Starts the game as the desktop does, answers the speed question, quits, and
# checks that the player's files landed in ~/.local/share/mossbrick and that
# the help page came from the installed copy beside the program.
play_and_quit_from_desktop() {
    start_like_desktop "$1" "$2"
    local game
    game=$(pass_speed_dialog)
    quit_by_button "$game"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after quit"
    local data="$WORK/home/.local/share/mossbrick"
    [ -d "$data" ] || fail "$data was not created"
    [ "$(stat -c %s "$data/options.dat" 2>/dev/null)" = 980 ] || fail "no options.dat in $data"
    [ ! -e /options.dat ] || fail "options.dat written into /"
    grep -q "player's files in $data" "$OUT" || fail "no log line naming $data"
    local help
    help=$(realpath -m "$1/../share/mossbrick/help/index.html")
    grep -qx "help page: $help" "$OUT" || fail "the help page was not loaded from $help: $(grep 'help page' "$OUT")"
}
