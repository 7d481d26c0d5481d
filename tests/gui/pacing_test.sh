#!/usr/bin/env bash
# The main loop's pace as the status text shows it: a running game at most
# about 60 passes a second (Xvfb's driver does not pace its swaps); paused
# with the preview spinning about 20; paused with nothing moving on the
# screen no frame at all (no triangles in a whole status window) until the
# mouse moves over the view, which draws its cursor anew; unpaused the full
# rate again.
source "$(dirname "$0")/gui_lib.sh"
: "${OPTIONS_WRITER:?set OPTIONS_WRITER to render_options_writer}"

fps_of() { title_of "$game" | sed -n 's/.* min \([0-9.]*\) fps;.*/\1/p'; }
fps_between() {
    local f
    f=$(fps_of)
    [ -n "$f" ] && awk -v f="$f" -v lo="$1" -v hi="$2" 'BEGIN { exit !(f > lo && f < hi) }'
}
triangles_of() { title_of "$game" | sed -n 's/.*fps;  \([0-9]*\) triangs\/frame.*/\1/p'; }
nothing_drawn() { [ "$(triangles_of)" = 0 ]; }
stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}
# The view is the 512 x 512 child at (0, 23) of the game window.
view_shot() { import -window "$game" -crop 512x512+0+23 +repage -depth 8 ppm:- 2>/dev/null | md5sum; }

# The sky, no swing: while paused only the preview spins.
"$OPTIONS_WRITER" "$WORK/options.dat" 3 draw_skybox=1 swing_playfield=0 >/dev/null
start_game
game=$(find_window 30 'fps;')
xdotool windowfocus --sync "$game"
wait_until 30 "the demonstration at most at 60 passes a second" fps_between 15 62
key "$game" p  # ends the demonstration and starts a game
key "$game" p  # pauses it
wait_until 30 "about 20 passes a second while paused" fps_between 15 21
stop_game

# Nothing moves while paused: no preview, no swing, the sky standing still,
# and no music (whose title fades over a minute).
"$OPTIONS_WRITER" "$WORK/options.dat" 3 draw_skybox=1 swing_playfield=0 tiles_preview=0 \
    music=0 >/dev/null
start_game
game=$(find_window 30 'fps;')
key "$game" p
key "$game" p
wait_until 30 "a status window without a frame" nothing_drawn
xdotool mousemove --window "$game" 100 100
wait_until 10 "the cursor drawn where the mouse went" nothing_drawn
before=$(view_shot)
titles=0
wait_until 30 "ten status windows" count_titles 10
nothing_drawn || fail "the still game drew a frame: $(title_of "$game")"
[ "$(view_shot)" = "$before" ] || fail "the still picture changed by itself"
xdotool mousemove --window "$game" 400 300
changed() { [ "$(view_shot)" != "$before" ]; }
wait_until 10 "the cursor drawn anew after the mouse moved" changed
key "$game" p
wait_until 30 "the full rate again once unpaused" fps_between 30 62
echo "PASS"
