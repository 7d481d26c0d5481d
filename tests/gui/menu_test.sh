#!/usr/bin/env bash
# The game window's menu: "fullscreen" switches the window to the whole
# screen and back to 513 x 553, "visit homepage" hands the address to
# xdg-open as one argument.
source "$(dirname "$0")/gui_lib.sh"
[ -x "$X_HELPER" ] || fail "set X_HELPER to the x_helper program"

# A stand-in browser launcher that writes down its arguments.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" > "$WORK/xdg-open.tmp" && mv "$WORK/xdg-open.tmp" "$WORK/xdg-open.args"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

start_game
game=$(pass_speed_dialog)

# menu TITLE_X ITEM_X: opens the submenu under the title at TITLE_X and
# picks its first item. The menu bar stays at the top left of the window.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
# True once a window that was not there before ($before) and is taller than
# the menu bar's title box is mapped: the submenu.
submenu_open() {
    local id height
    for id in $(comm -13 <(echo "$before") <(visible_windows)); do
        height=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: [0-9]*x//p')
        [ -n "$height" ] && [ "$height" -gt 20 ] && return 0
    done
    return 1
}
menu_first_item() {
    before=$(visible_windows)
    click "$game" "$1" 12
    wait_until 10 "the submenu to open" submenu_open
    click "$game" "$2" 37
}
current_game_window() {
    game=$(xdotool search --onlyvisible --name 'fps;' 2>/dev/null | head -n 1 || true)
    [ -n "$game" ]
}
has_geometry() {
    current_game_window && [ "$(xdotool getwindowgeometry "$game" 2>/dev/null | sed -n 's/.*Geometry: //p')" = "$1" ]
}

menu_first_item 85 95  # Options / fullscreen
wait_until 10 "a fullscreen window" has_geometry 1024x768
menu_first_item 85 95
wait_until 10 "the window back at 513 x 553" has_geometry 513x553

menu_first_item 212 230  # About / visit homepage
recorded() { [ -f "$WORK/xdg-open.args" ]; }
wait_until 10 "xdg-open to be started" recorded
[ "$(cat "$WORK/xdg-open.args")" = "$(printf '1\nhttps://mossbrick.example.org/')" ] ||
    fail "xdg-open got: $(cat "$WORK/xdg-open.args")"

"$X_HELPER" close "$game"
wait_for_exit 20
echo "PASS"
