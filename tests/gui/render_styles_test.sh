#!/usr/bin/env bash
# Screenshots of the running game in every block style 0 to 6: the field
# shows the block colours, and the frame around it is white. The sky and
# the background pictures are switched off so that only the field is
# coloured. With RENDER_SHOT_DIR set, the screenshots are kept there.
source "$(dirname "$0")/gui_lib.sh"
: "${OPTIONS_WRITER:?set OPTIONS_WRITER to render_options_writer}"
: "${SHOT_CHECK:?set SHOT_CHECK to render_shot_check}"

# The view is the 512 x 512 child at (0, 23) of the game window; the HUD
# sits in its upper half and the logo in the lower left corner, so the
# frame's white is looked for below and right of them.
view_crop="512x512+0+23"

for style in 0 1 2 3 4 5 6; do
    rm -f "$WORK/options.dat"
    "$OPTIONS_WRITER" "$WORK/options.dat" "$style" draw_skybox=0 background=0 >/dev/null
    start_game
    game=$(find_window 30 'fps;')
    xdotool windowfocus --sync "$game"
    # Let the demonstration bring a few tiles into play.
    score_at_least() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -ge "$1" ]; }
    wait_until 60 "style $style: the demonstration to reach 3 points" score_at_least 3

    shot="$WORK/style_$style.ppm"
    import -window "$game" -crop "$view_crop" +repage -depth 8 "$shot"
    [ -n "${RENDER_SHOT_DIR:-}" ] && convert "$shot" "$RENDER_SHOT_DIR/game_style_$style.png"

    whole=$("$SHOT_CHECK" "$shot" 0 0 512 512) || fail "cannot read the screenshot $shot"
    lower=$("$SHOT_CHECK" "$shot" 120 300 512 512) || fail "cannot read the screenshot $shot"
    read -r red green blue yellow _ <<<"$(tr -c '0-9\n' ' ' <<<"$whole")"
    read -r _ _ _ _ white <<<"$(tr -c '0-9\n' ' ' <<<"$lower")"
    echo "style $style: red=$red green=$green blue=$blue yellow=$yellow white(frame)=$white"

    # Wireframe blocks are thin outlines; the other styles fill their cells.
    least=200 frame=1500
    [ "$style" = 0 ] && least=20 frame=100
    colours=0
    for count in "$red" "$green" "$blue" "$yellow"; do
        [ "$count" -gt "$least" ] && colours=$((colours + 1))
    done
    # A few tiles are on show; all four colours are almost certain, three
    # are certain enough.
    [ "$colours" -ge 3 ] || fail "style $style shows only $colours block colours"
    [ "$white" -gt "$frame" ] || fail "style $style shows no white frame ($white white pixels)"

    stop_game
done
echo "all seven styles look right"
