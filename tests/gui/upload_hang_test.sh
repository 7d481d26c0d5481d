#!/usr/bin/env bash
# An upload to a server that takes the score and never answers: the entry is
# in highscore.dat before the server has said a word, the status line shows
# the upload while the next game is played and drawn, and a logout (SIGTERM)
# ends the game at once with the entry kept and exit status 0.
source "$(dirname "$0")/gui_lib.sh"
source "$(dirname "$0")/highscore_lib.sh"

start_score_server --never-answer
"$OPTIONS_WRITER" "$WORK/options.dat" 3 >/dev/null
start_game
game=$(find_window 30 'fps;')

play_to_the_end "$game"
fill_inputs 'patient'
press upload
wait_until 10 "the upload to reach the server" test -s "$WORK/body"
[ "$(entries | wc -l)" = 1 ] || fail "the entry is not in highscore.dat during the upload: $(entries)"
expect_entry "$(entries)" 'patient'

# The main loop goes on: the status line is rewritten and says that the
# upload runs, and the player starts the next game from the main window
# and plays it, its frames drawn, while the server still says nothing.
uploading() { title_of "$game" | grep -q 'uploading the score\.\.\.'; }
wait_until 10 "the status line to show the upload" uploading
titles=0
wait_until 10 "the status line to go on changing during the upload" count_titles 10
main=$(find_window 10 '^Mossbrick$')
click "$main" 492 405
wait_until 10 "the next game to start during the upload" main_window_hidden
playing() {
    key "$game" space 2>/dev/null || true
    title_of "$game" | grep -Eq '^score: [0-9]+ level: .* [1-9][0-9]* ktriangs/sec;  uploading the score'
}
wait_until 20 "the next game drawn during the upload" playing
grep -q 'score upload result' "$OUT" && fail "the upload ended on its own: $(grep 'score upload' "$OUT")"

kill -TERM "$GAME_PID"
wait_for_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "SIGTERM during the upload: exit status $EXIT_STATUS"
grep -q '^score upload result:42$' "$OUT" || fail "the stopped upload's result is not logged"
grep -q 'mossbrick closed normally.' "$OUT" || fail "no closing line"
[ "$(entries | wc -l)" = 1 ] || fail "the entry is not in highscore.dat after the quit: $(entries)"
expect_entry "$(entries)" 'patient'
echo "PASS"
