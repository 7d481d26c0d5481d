#!/usr/bin/env bash
# The game's share of processor time (all its threads, the software
# renderer's included) over a measuring window in four states: the
# demonstration running, a player's game running and paused, and the game
# window unmapped. 100 % is one core kept busy.
# Usage: bench/cpu_share.sh [GAME] [SECONDS]   (runs its own Xvfb)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY_OWNED:-}" ]; then
    DISPLAY_OWNED=1 exec bash "$here/../tests/gui/with_xvfb.sh" bash "$0" "$@"
fi
export MOSSBRICK_EXE="${1:-$here/../build/mossbrick}"
seconds="${2:-10}"
source "$here/../tests/gui/gui_lib.sh"

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of the whole process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
# share DESCRIPTION: prints the processor share over the measuring window.
share() {
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    awk -v d=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%-15s %6.1f %% of a core\n", what, 100 * d / hz / s }'
}

start_game
game=$(pass_speed_dialog)
# The game only advances while its view has the keyboard focus.
xdotool windowfocus --sync "$game"
sleep 2  # past the first frame and its texture uploads
share "demonstration"
echo "  title: $(title_of "$game")"
key "$game" p    # ends the demonstration and starts a game
sleep 1
share "player's game"
echo "  title: $(title_of "$game")"
key "$game" p    # pauses it
sleep 1
share "paused"
echo "  title: $(title_of "$game")"
xdotool windowunmap --sync "$game"
sleep 1
share "unmapped"
echo "  title: $(xdotool getwindowname "$game" 2>/dev/null || true)"
kill "$GAME_PID"
