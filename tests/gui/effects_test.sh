#!/usr/bin/env bash
# Screenshots of the running demonstration with particles and motion blur
# (without the drop trails, so that only cleared blocks burst):
# the blur texture is made for the view, and while rows clear the field
# fills with the glow of the particle stars, which add up to white where the
# plain field shows none. The sky and the pictures are off, so the field's
# inside is only blocks on the clear colour. Then style 6 with cube mapping
# shows the reflective body. With RENDER_SHOT_DIR set, the brightest burst
# and the reflective body are kept there.
source "$(dirname "$0")/gui_lib.sh"
: "${OPTIONS_WRITER:?set OPTIONS_WRITER to render_options_writer}"
: "${SHOT_CHECK:?set SHOT_CHECK to render_shot_check}"

"$OPTIONS_WRITER" "$WORK/options.dat" 3 draw_skybox=0 background=0 blur=1 visualfx=1 \
    particles=20 landing_particles=0 >/dev/null
start_game
game=$(find_window 30 'fps;')
xdotool windowfocus --sync "$game"
grep -q "new blurtexsize:1024" "$OUT" || fail "no 1024 blur texture for the 512 x 512 view"
grep -q "blurtexture:[1-9]" "$OUT" || fail "no blur texture made"

# White pixels inside the field (the view is the 512 x 512 child at (0, 23)),
# above and below the "press a key.." line of the demonstration.
shot="$WORK/shot.ppm"
glow() {
    import -window "$game" -crop 512x512+0+23 +repage -depth 8 "$shot" 2>/dev/null || return 1
    local upper lower
    upper=$("$SHOT_CHECK" "$shot" 160 60 345 232) || return 1
    lower=$("$SHOT_CHECK" "$shot" 160 272 345 440) || return 1
    echo $(( ${upper##*white=} + ${lower##*white=} ))
}

quietest=999999 brightest=0
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    count=$(glow) || continue
    [ "$count" -lt "$quietest" ] && quietest=$count
    if [ "$count" -gt "$brightest" ]; then
        brightest=$count
        [ -n "${RENDER_SHOT_DIR:-}" ] && convert "$shot" "$RENDER_SHOT_DIR/effects_row_clear.png"
    fi
    # A burst of a cleared row outshines the quiet field by far.
    [ "$brightest" -gt $((quietest + 3000)) ] && break
done
score=$(score_of "$game")
echo "white pixels in the field: quiet $quietest, brightest $brightest (score $score)"
[ "$brightest" -gt $((quietest + 3000)) ] ||
    fail "no particle burst seen while the demonstration played (score $score)"
echo "particles and blur show"

# With cube mapping the falling tile also tumbles as a large mirrored body
# up and left of the field's centre, in the tile's colours: far more block
# colour there than any falling tile covers (a few thousand pixels at most).
stop_game
rm -f "$WORK/options.dat"
"$OPTIONS_WRITER" "$WORK/options.dat" 6 environment_mapping=2 draw_skybox=1 >/dev/null
start_game
game=$(find_window 30 'fps;')
xdotool windowfocus --sync "$game"
mirror() {
    import -window "$game" -crop 512x512+0+23 +repage -depth 8 "$shot" 2>/dev/null || return 1
    local counts r g b y
    counts=$("$SHOT_CHECK" "$shot" 0 0 320 240) || return 1
    read -r r g b y _ <<<"$(tr -c '0-9\n' ' ' <<<"$counts")"
    echo $((r + g + b + y))
}
body_shows() {
    coloured=$(mirror) || return 1
    [ "$coloured" -gt 10000 ]
}
wait_until 60 "the reflective body to show in the tile's colours" body_shows
[ -n "${RENDER_SHOT_DIR:-}" ] && convert "$shot" "$RENDER_SHOT_DIR/effects_reflective_style_6.png"
echo "the reflective body shows ($coloured block-coloured pixels)"
