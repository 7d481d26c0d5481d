#!/usr/bin/env bash
# Start-up: the time from exec to the first frame on screen, of the game
# (medium preset, no speed question) against a bare FLTK GL window that
# clears and swaps, run in turn on one Xvfb so that drift hits both alike.
# Each process ends at its first buffer swap (first_frame_exit.so). Prints
# the medians and the median of the pairwise ratios game / bare window.
# HIGHSCORE_ENTRIES=N starts both runs of the game with a highscore.dat of N
# entries (40000 make the 20 MB of a long-kept table).
# Usage: [GAME=other/mossbrick] [HIGHSCORE_ENTRIES=N] bench/startup_bench.sh [BUILD_DIR] [PAIRS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY_OWNED:-}" ]; then
    DISPLAY_OWNED=1 exec bash "$here/../tests/gui/with_xvfb.sh" bash "$0" "$@"
fi
build="$(realpath "${1:-$here/../build}")"
pairs="${2:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tests/gui/render_options_writer" "$work/options.dat" 3 >/dev/null
if [ -n "${HIGHSCORE_ENTRIES:-}" ]; then
    python3 "$here/../tests/gui/highscore_files.py" table "$work/highscore.dat" "$HIGHSCORE_ENTRIES"
fi
export SDL_AUDIODRIVER=dummy
preload="$build/bench/first_frame_exit.so"
game="${GAME:-$build/mossbrick}"  # another build of the game to compare

# Seconds from exec to the end of the command.
timed() {
    local start end
    start=$(date +%s%N)
    (cd "$work" && LD_PRELOAD="$preload" "$@" >/dev/null 2>&1) || true
    end=$(date +%s%N)
    echo "scale=6; ($end - $start) / 1000000000" | bc
}

timed "$game" >/dev/null  # warm the caches
timed "$build/bench/bare_gl_window" >/dev/null
games=() bares=() ratios=()
for ((i = 0; i < pairs; i++)); do
    g=$(timed "$game")
    b=$(timed "$build/bench/bare_gl_window")
    games+=("$g") bares+=("$b") ratios+=("$(echo "scale=4; $g / $b" | bc)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "exec to first frame, median of $pairs: game $(median "${games[@]}") s, bare GL window $(median "${bares[@]}") s"
echo "ratio game / bare window (median of pairs): $(median "${ratios[@]}")"
