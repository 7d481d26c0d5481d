#!/usr/bin/env bash
# The game's sound as a player hears it, through SDL's disk driver (which
# mixes in real time into a file, unsigned 16-bit stereo at 22050 Hz): the
# effects and the music load, the demonstration is heard, and the game
# window's "sound" and "music" buttons silence and bring back the output
# while the game runs.
source "$(dirname "$0")/gui_lib.sh"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/audio.raw"
BYTES_PER_SECOND=88200

start_game
game=$(pass_speed_dialog)
xdotool windowfocus --sync "$game"

[ "$(grep -c '^loading sound file: data/wav/' "$OUT")" = 15 ] || fail "not 15 sound files loaded"
grep -q '^Opened audio at 22050 Hz; 16 bit; stereo$' "$OUT" || fail "no 22050 Hz stereo audio"
if grep -q 'no music found\.' "$OUT"; then fail "the archive's music list was not found"; fi

written() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
# wait_for_audio SECONDS: until that much more output has been written.
wait_for_audio() {
    local target=$(($(written) + $1 * BYTES_PER_SECOND))
    at_least() { [ "$(written)" -ge "$1" ]; }
    wait_until $(($1 * 4 + 10)) "$1 s more of audio output" at_least "$target"
}
# peak FROM_BYTE BYTES: the largest distance of a sample from the middle
# (0 silence, 32768 full scale). SDL writes silence as 0x8080.
peak() {
    tail -c +$(($1 + 1)) "$SDL_DISKAUDIOFILE" | head -c "$2" | od -An -v -tu2 -w2 |
        awk 'BEGIN { m = 0 } { d = $1 - 32768; if (d < 0) d = -d; if (d > m) m = d } END { print m }'
}
# loud_seconds FROM_BYTE SECONDS: how many of the whole seconds from there
# peak above -50 dBFS (104).
loud_seconds() {
    local n=0 s
    for ((s = 0; s < $2; s++)); do
        [ "$(peak $(($1 + s * BYTES_PER_SECOND)) $BYTES_PER_SECOND)" -gt 104 ] && n=$((n + 1))
    done
    echo $n
}

# The demonstration with the music under it: every second has sound.
start=$(written)
wait_for_audio 6
loud=$(loud_seconds "$start" 6)
[ "$loud" -ge 5 ] || fail "only $loud of 6 seconds of the demonstration were heard"
[ "$(peak "$start" $((6 * BYTES_PER_SECOND)))" -gt 3000 ] || fail "the demonstration is barely audible"

# Both buttons off: once the last effects have rung out (the longest, the
# game-over tune, lasts 3.4 s), silence.
click "$game" 80 545
click "$game" 130 545
wait_for_audio 5
quiet=$(peak $(($(written) - BYTES_PER_SECOND)) $BYTES_PER_SECOND)
[ "$quiet" -le 128 ] || fail "sound and music off, and still a peak of $quiet"

# Music on again: it resumes at once.
click "$game" 130 545
wait_for_audio 2
again=$(peak $(($(written) - BYTES_PER_SECOND)) $BYTES_PER_SECOND)
[ "$again" -gt 104 ] || fail "the music did not come back (peak $again)"

quit_by_button "$game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q "^sound&music free'd\.$" "$OUT" || fail "no teardown line of the sound system"
echo "demonstration: $loud of 6 s heard; sound and music off: peak $quiet; music on: peak $again"
echo "PASS"
