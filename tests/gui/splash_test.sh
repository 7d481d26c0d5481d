#!/usr/bin/env bash
# The splash (a borderless 600 x 440 picture) shows while the game starts,
# except with the "very slow computer" preset.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

# Records the size of every window mapped from now on. The splash may show
# for a fraction of a second only, so the test reads the server's map
# events rather than polling for the window.
MAPS="$WORK/maps.log"
watch_maps() {
    "$X_HELPER" maps >"$MAPS" &
    WATCHER=$!
    local deadline=$((SECONDS + 10))
    until grep -q watching "$MAPS" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the map watcher did not start"
        sleep 0.05
    done
}
stop_watching() { kill "$WATCHER" 2>/dev/null || true; wait "$WATCHER" 2>/dev/null || true; }
splash_seen() { grep -qx 600x440 "$MAPS"; }

watch_maps
start_game
answer_speed_dialog 70 280  # "medium computer"
game=$(find_window 30 'fps;')
stop_watching
splash_seen || fail "no splash window with the medium preset"
quit_by_button "$game"

rm -f "$WORK/options.dat"
watch_maps
start_game
answer_speed_dialog 70 85  # "very slow computer"
game=$(find_window 30 'fps;')
stop_watching
if splash_seen; then fail "a splash window with the very slow preset"; fi
quit_by_button "$game"
echo "PASS"
