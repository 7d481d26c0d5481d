#!/usr/bin/env bash
# The game as a new player first sees it (the "medium computer" answer):
# the demonstration under the arctic sky with the stone frame, the HUD and
# the previews. The screenshot must show the block colours and the HUD;
# with SHOWCASE_SHOT set it is kept there (the README's picture is made so:
# SHOWCASE_SHOT=docs/mossbrick.png ctest -R gui_showcase_shot).
source "$(dirname "$0")/gui_lib.sh"
: "${SHOT_CHECK:?set SHOT_CHECK to render_shot_check}"

start_game
game=$(pass_speed_dialog)
xdotool windowfocus --sync "$game"
score_at_least() { local s; s=$(score_of "$game"); [ -n "$s" ] && [ "$s" -ge "$1" ]; }
wait_until 90 "the demonstration to bring a few tiles down" score_at_least 8

shot="$WORK/showcase.png"
import -window "$game" "$shot"
ppm="$WORK/view.ppm"
convert "$shot" -crop 512x512+0+23 +repage -depth 8 "$ppm"
read -r red green blue yellow _ <<<"$(tr -c '0-9\n' ' ' <<<"$("$SHOT_CHECK" "$ppm" 0 0 512 512)")"
echo "red=$red green=$green blue=$blue yellow=$yellow"
colours=0
for count in "$red" "$green" "$blue" "$yellow"; do [ "$count" -gt 200 ] && colours=$((colours + 1)); done
[ "$colours" -ge 3 ] || fail "the showcase shows only $colours block colours"
hud=$(convert "$shot" -crop 178x30+6+26 +repage -colorspace Gray -threshold 95% -format '%[fx:mean]' info:)
awk -v h="$hud" 'BEGIN { exit !(h > 0.03 && h < 0.7) }' || fail "no HUD text in the showcase ($hud)"
[ -n "${SHOWCASE_SHOT:-}" ] && cp "$shot" "$SHOWCASE_SHOT"
quit_by_button "$game"
echo "PASS"
