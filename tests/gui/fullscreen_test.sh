#!/usr/bin/env bash
# A stored fullscreen setting opens the game window over the whole screen;
# Escape brings it back as the ordinary window it was at its last start,
# clears the setting and keeps that window's size for the next start.
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the first run"

# Turn fullscreen on in the saved options (the byte at offset 805).
printf '\001' | dd of="$WORK/options.dat" bs=1 seek=805 conv=notrunc status=none
start_game
game=$(find_window 30 'fps;')
geometry() { xdotool getwindowgeometry "$game" 2>/dev/null | sed -n 's/.*Geometry: //p'; }
is_geometry() { [ "$(geometry)" = "$1" ]; }
wait_until 10 "a fullscreen game window" is_geometry 1024x768

# The first key only ends the demonstration.
key "$game" Down
score_is_one() { [ "$(score_of "$game")" = 1 ]; }
wait_until 10 "the player's game" score_is_one
key "$game" Escape
# Without a window manager the toolkit makes a new window for the change.
# The first run kept 513 x 553, and the window comes back centred in the
# 1024 x 768 screen.
back_as_before() {
    game=$(xdotool search --onlyvisible --name 'fps;' 2>/dev/null | head -n 1 || true)
    [ -n "$game" ] && is_geometry 513x553 &&
        xdotool getwindowgeometry "$game" 2>/dev/null | grep -q 'Position: 255,107 '
}
wait_until 10 "the window back as it was before" back_as_before
# Escape also brought up the main window over the game; it is closed first,
# and the game ends once both are closed.
"$X_HELPER" close "$(find_window 10 '^Mossbrick$')"
hidden_main() { ! xdotool search --onlyvisible --name '^Mossbrick$' >/dev/null 2>&1; }
wait_until 10 "the main window to hide" hidden_main
# The new window has a GL context of its own, which gets the textures again.
font_loads() { grep -c "loading texture data/textures/font.png" "$OUT" || true; }
reloaded() { [ "$(font_loads)" -ge 2 ]; }
wait_until 10 "the textures loaded into the new window's GL context" reloaded
# And they show: the HUD's letters (not blank, not white boxes), a sky with
# clouds and hills rather than a white sheet.
shot="$WORK/back.png"
looks_textured() {
    import -window "$game" "$shot" 2>/dev/null || return 1
    local hud sky_mean sky_sd
    hud=$(convert "$shot" -crop 178x30+6+26 +repage -colorspace Gray -threshold 95% \
        -format '%[fx:mean]' info:)
    read -r sky_mean sky_sd <<<"$(convert "$shot" -crop 280x120+20+100 +repage -colorspace Gray \
        -format '%[fx:mean] %[fx:standard_deviation]' info:)"
    echo "hud white $hud, sky mean $sky_mean sd $sky_sd" >"$WORK/looks.txt"
    awk -v h="$hud" -v m="$sky_mean" -v d="$sky_sd" \
        'BEGIN { exit !(h > 0.03 && h < 0.7 && m < 0.98 && d > 0.01) }'
}
wait_until 10 "the HUD and the sky drawn with their textures" looks_textured
"$X_HELPER" close "$game"
wait_for_exit 20
[ "$(od -An -t u1 -j 805 -N 1 "$WORK/options.dat" | tr -d ' ')" = 0 ] ||
    fail "fullscreen still set in the saved options"
[ "$(options_int 852)x$(options_int 856)" = 513x553 ] ||
    fail "the kept window size is $(options_int 852)x$(options_int 856)"
echo "PASS"
