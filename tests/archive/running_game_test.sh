#!/usr/bin/env bash
# The running game shows its data: after a first start answered with the
# preset given as $1 ("medium" or "fast"), the log names every picture of
# the texture list and the sky description, nothing is missing, and a
# screenshot of the view shows the sky (blue above, bright snow below),
# the HUD text (white glyphs with their dark rim) and the logo's moss.
# The screenshot is kept in $SCREENSHOT_DIR for a look by eye.
source "$(dirname "$0")/../gui/gui_lib.sh"
DATA="$(dirname "$0")/../../data"
preset=${1:?medium or fast}
case "$preset" in
medium) button_y=280 ;;
fast) button_y=375 ;;
*) echo "unknown preset $preset" >&2; exit 2 ;;
esac

start_game
answer_speed_dialog 70 "$button_y"
game=$(find_window 30 'fps;')

pictures() {
    cat "$DATA/textures.dat"
    sed -n 's/.*<image file="\([^"]*\)".*/\1/p' "$DATA/sky_arctic.xml"
}
all_loaded() { [ "$(grep -c '^loading texture data/' "$OUT")" -ge 13 ]; }
wait_until 30 "13 textures named in the log" all_loaded
while read -r picture; do
    grep -qx "loading texture data/$picture" "$OUT" || fail "the log does not name data/$picture"
done < <(pictures)
grep -q "could not find texture" "$ERR" && fail "a texture is missing"

shot="$WORK/shot.png"
# region X Y W H (view coordinates, the view being 512 x 512 below the menu
# bar): prints "r g b" per pixel.
region() {
    convert "$shot" -crop "$3x$4+$1+$(($2 + 23))" +repage -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
mean() { region "$@" | awk '{r += $1; g += $2; b += $3} END {printf "%d %d %d\n", r/NR, g/NR, b/NR}'; }
count() { local test=$1; shift; region "$@" | awk "$test {n++} END {print n + 0}"; }

# Takes a screenshot and tells whether it shows what it should; the reason
# of the last miss is in $miss.
view_shows_its_pictures() {
    import -window "$game" "$shot" || { miss="no screenshot"; return 1; }
    local sr sg sb gr gg gb white rim moss
    read -r sr sg sb < <(mean 200 0 180 10)    # sky above the playfield
    read -r gr gg gb < <(mean 400 440 100 60)  # snow below them
    [ "$sb" -gt $((sr + 40)) ] || { miss="no blue sky at the top ($sr $sg $sb)"; return 1; }
    [ $((gr + gg + gb)) -gt $((sr + sg + sb + 90)) ] ||
        { miss="no bright snow below the sky (sky $sr $sg $sb, ground $gr $gg $gb)"; return 1; }
    white=$(count '$1 > 235 && $2 > 235 && $3 > 235' 0 0 200 40)
    rim=$(count '$1 < 50 && $2 < 50 && $3 < 50' 0 0 200 40)
    [ "$white" -gt 60 ] && [ "$rim" -gt 60 ] ||
        { miss="no HUD text in the score corner ($white white, $rim dark pixels)"; return 1; }
    moss=$(count '$2 > $1 + 40 && $2 > $3 + 40' 10 450 100 52)
    [ "$moss" -gt 30 ] || { miss="no logo in the lower left corner ($moss green pixels)"; return 1; }
}

# The first frames may still be on their way on a busy machine.
miss=""
shown=0
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
    if view_shows_its_pictures; then shown=1; break; fi
    sleep 0.5
done
if [ -n "${SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$SCREENSHOT_DIR"
    cp "$shot" "$SCREENSHOT_DIR/archive_$preset.png"
fi
[ "$shown" = 1 ] || fail "$miss"

quit_by_button "$game"
echo "PASS"
