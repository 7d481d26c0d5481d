#!/usr/bin/env bash
# The splash (a borderless 600 x 440 picture) shows while the game starts,
# except with the "very slow computer" preset.
source "$(dirname "$0")/gui_lib.sh"

# Watches from the speed answer until the game window shows; true when a
# 600 x 440 window appeared meanwhile.
splash_seen() {
    local id
    until xdotool search --onlyvisible --name 'fps;' >/dev/null 2>&1; do
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')" = 600x440 ] &&
                return 0
        done
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during start-up"
    done
    return 1
}

start_game
answer_speed_dialog 70 280  # "medium computer"
splash_seen || fail "no splash window with the medium preset"
game=$(find_window 30 'fps;')
quit_by_button "$game"

rm -f "$WORK/options.dat"
start_game
answer_speed_dialog 70 85  # "very slow computer"
if splash_seen; then fail "a splash window with the very slow preset"; fi
game=$(find_window 30 'fps;')
quit_by_button "$game"
echo "PASS"
