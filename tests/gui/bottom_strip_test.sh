#!/usr/bin/env bash
# The labels of the game window's bottom strip stay inside their buttons:
# the gaps between the buttons show only the window's own background (a
# label that is too wide ran across them into the next button).
source "$(dirname "$0")/gui_lib.sh"

start_game
game=$(pass_speed_dialog)
# The strip's buttons: pause 0..56, sound 57..107, music 108..158,
# visualfx 159..215, options 218..258, the progress bar from 275.
gaps=(56 107 158 215 216 217 258 259 260 261 262 263 264 265 266 267 268 269 270 271 272 273 274)
strip="$WORK/strip.txt"
wait_until 10 "a screenshot of the strip" \
    sh -c "import -window $game -crop 513x13+0+539 -colorspace Gray -depth 8 txt:- >'$strip' 2>/dev/null"
for x in "${gaps[@]}"; do
    dark=$(sed -n 's/^\([0-9]*\),[0-9]*: .*gray(\([0-9.]*\).*/\1 \2/p' "$strip" |
        awk -v x="$x" '$1 == x && $2 < 120 { n++ } END { print n + 0 }')
    [ "$dark" = 0 ] || fail "a label runs into the gap at x = $x ($dark dark pixels)"
done
quit_by_button "$game"
echo "PASS"
