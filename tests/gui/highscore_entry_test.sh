#!/usr/bin/env bash
# A player's finished game opens the highscore dialog: "ok" with empty inputs,
# a name typed over the prefilled one and Return, "cancel", Escape and a
# closed window, "upload" to a score server on 127.0.0.1, the
# identity kept over a restart, and a damaged highscore.dat copied aside.
source "$(dirname "$0")/gui_lib.sh"
source "$(dirname "$0")/highscore_lib.sh"

start_score_server
"$OPTIONS_WRITER" "$WORK/options.dat" 3 >/dev/null
$FILES set-identity "$WORK/options.dat" "first" "first@example.org"

start_game
game=$(find_window 30 'fps;')

# The keyboard alone: the name field has it with last time's name ("first")
# selected, so typing replaces that name, and Return is "ok". The dialog
# gets the focus as a window manager would give it.
play_to_the_end "$game"
xdotool windowfocus --sync "$DIALOG_ID"
xdotool type --delay 20 Bob
xdotool key Return
wait_until 10 "the dialog to close after Return" dialog_gone
[ "$(entries | wc -l)" = 1 ] || fail "one entry expected after Return: $(entries)"
expect_entry "$(entries)" "Bob"

# "ok" with every input empty keeps an entry with an empty name.
play_to_the_end "$game"
import -window root "$WORK/dialog.png"
fill_inputs ""
press ok
wait_until 10 "the main window with the last game's list" main_window_shown
[ "$(entries | wc -l)" = 2 ] || fail "two entries expected: $(entries)"
expect_entry "$(entries | tail -n 1)" ""
grep -q "<td></td>" "$WORK/highscore.html" || fail "the empty name is not in highscore.html"
grep -q "<td align=\"right\">$SCORE</td>" "$WORK/highscore.html" ||
    fail "the score is not in highscore.html"
cp "$WORK/highscore.dat" "$WORK/kept.dat"
cp "$WORK/highscore.html" "$WORK/kept.html"

# "cancel", Escape and closing the window keep nothing.
play_to_the_end "$game"
press cancel
play_to_the_end "$game"
xdotool windowfocus --sync "$DIALOG_ID"
xdotool key Escape
wait_until 10 "the dialog to close after Escape" dialog_gone
play_to_the_end "$game"
"$X_HELPER" close "$DIALOG_ID"
wait_until 10 "the dialog to close with its window" dialog_gone
cmp -s "$WORK/highscore.dat" "$WORK/kept.dat" || fail "cancel or close changed highscore.dat"
cmp -s "$WORK/highscore.html" "$WORK/kept.html" || fail "cancel or close changed highscore.html"
[ ! -e "$WORK/body" ] || fail "cancel or close uploaded"

# "upload" posts the 18 fields in order, then the game's replay, and keeps
# the entry.
play_to_the_end "$game"
fill_inputs 'Zoë <b>&'
press upload
wait_until 10 "the upload to arrive" test -s "$WORK/body"
# Read once: grep -q leaves a pipe early, and under pipefail the writer's
# broken pipe failed the check at random.
fields=$($FILES form "$WORK/body")
form=$(cut -d= -f1 <<<"$fields" | tr '\n' ' ')
[ "$form" = "name email avatar link game_style game_length tile_style pheight pwidth mc year month day hour minute score version submit replay " ] ||
    fail "the form's fields: $form"
grep -qx 'name=Zoë <b>&' <<<"$fields" || fail "the uploaded name"
grep -qx 'email=' <<<"$fields" || fail "the empty e-mail is not sent empty"
expect_entry "$(entries | tail -n 1)" 'Zoë <b>&'
grep -qx "score=$SCORE" <<<"$fields" || fail "the uploaded score is not the stored one"
grep -x 'submit=send' <<<"$fields" >/dev/null || fail "no submit=send"
tail -n 1 <<<"$fields" | grep -qx 'replay=<[1-9][0-9]* bytes>' || fail "the replay is not last"
grep -q '^score upload result:0$' "$OUT" || fail "no upload result 0 in the log"
grep -q '^score server replied: stored$' "$OUT" || fail "the server's first line is not logged"
grep -q '^second line' "$OUT" && fail "the reply went to standard output"
[ "$(entries | wc -l)" = 3 ] || fail "three entries expected: $(entries)"
grep -q '<td>Zoë &lt;b&gt;&amp;</td>' "$WORK/highscore.html" || fail "the name is not escaped"

quit_by_button "$game"
[ "$($FILES options-name "$WORK/options.dat")" = 'Zoë <b>&' ] || fail "the identity is not in options.dat"

# A damaged file is copied aside at the next start; the dialog then offers
# the identity of last time.
damaged=$(python3 -c 'import sys; d=bytearray(open(sys.argv[1],"rb").read()); d[10]^=1; sys.stdout.buffer.write(d)' "$WORK/highscore.dat" | base64 -w0)
echo "$damaged" | base64 -d >"$WORK/highscore.dat"
start_game
game=$(find_window 30 'fps;')
grep -q 'WARNING: highscore - file broken' "$ERR" || fail "no warning about the damaged file"
grep -q 'the broken file was copied to highscore.dat.broken' "$ERR" || fail "no line naming the copy"
[ "$(base64 -w0 <"$WORK/highscore.dat.broken")" = "$damaged" ] || fail "the copy differs from the damaged file"
play_to_the_end "$game"
xdotool windowfocus --sync "$DIALOG_ID"
xdotool key Return
wait_until 10 "the dialog to close after Return" dialog_gone
[ "$(entries | wc -l)" = 1 ] || fail "one entry after the restart: $(entries)"
expect_entry "$(entries)" 'Zoë <b>&'
quit_by_button "$game"
echo "PASS"
