#!/usr/bin/env bash
# A game played through the window with keys is recorded: its entry's
# replay is in replays/, the last game's page links it, the link plays it in
# the game window to the recorded score, a key ends a replay and brings the
# demonstration back, the same file played headless reaches the same score,
# `--replay FILE` plays it at start-up, and a damaged file is refused
# without harm.
source "$(dirname "$0")/gui_lib.sh"

FILES="python3 $(dirname "$0")/highscore_files.py"
DIALOG='^enter your name to save your higscore !$'
# No score server answers here: the entry stays local.
export MOSSBRICK_SCORE_URL="http://127.0.0.1:9/games/mossbrick/savescore.php"

"$OPTIONS_WRITER" "$WORK/options.dat" 3 >/dev/null
$FILES set-identity "$WORK/options.dat" "rita" ""

start_game
game=$(find_window 30 'fps;')

# A few dozen moves, turns, drops and a pause, until the field is full.
key "$game" Down
moves=(Left Left Up Right space Down Right Up Up Left space Right Right space)
deadline=$((SECONDS + 150))
i=0
while :; do
    dialog=$(xdotool search --onlyvisible --name "$DIALOG" 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end in the highscore dialog"
    ! game_ended || fail "the game ended during play"
    if [ "$i" = 20 ]; then
        key "$game" p
        sleep 0.3
        key "$game" p
    fi
    key "$game" "${moves[$((i % ${#moves[@]}))]}" 2>/dev/null || true
    i=$((i + 1))
    sleep 0.08
done
[ "$i" -ge 30 ] || fail "only $i keys before the game ended"
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_until 10 "the dialog to close" bash -c "! xdotool search --onlyvisible --name '$DIALOG' >/dev/null 2>&1"

entry=$($FILES entries "$WORK/highscore.dat")
IFS='|' read -r name score rest <<<"$entry"
[ "$name" = rita ] || fail "the entry: $entry"
replay=$(cd "$WORK" && ls replays/*-s"$score"-*.mbreplay 2>/dev/null || true)
[ -n "$replay" ] || fail "no replay of the entry (score $score): $(ls -l "$WORK/replays" 2>&1)"
[ -f "$WORK/replays/last-game.mbreplay" ] || fail "no replay of the last game"
grep -q "href=\"$replay\">watch</a>" "$WORK/highscore.html" ||
    fail "the last game's page has no watch link to $replay: $(cat "$WORK/highscore.html")"

# The score server's way: headless, as fast as it goes.
headless=$("$REPLAY_SCORE" "$WORK/$replay")
[ "$headless" = "ended $score" ] || fail "played headless the replay reached '$headless', not $score"

# The link on the main window's page: find it by its colour and click it.
main=$(find_window 10 '^Mossbrick$')
sleep 0.5
import -window "$main" "$WORK/main.png"
link=$(convert "$WORK/main.png" -crop 510x228+5+162 +repage txt:- |
    awk -F'[ ,:()]+' 'NR > 1 && $3+0 < 80 && $4+0 < 80 && $5+0 > 150 { x += $1; y += $2; n++ }
        END { if (n) printf "%d %d\n", x / n + 5, y / n + 162 }')
[ -n "$link" ] || fail "no link coloured as one on the main window's page"
read -r lx ly <<<"$link"
click "$main" "$lx" "$ly"
wait_until 10 "the link to start the replay" grep -q "watching the replay" "$OUT"
started=$SECONDS
# It plays at the pace it was played, so it takes about as long again.
wait_until 200 "the watched replay to end" grep -q "replay ended:" "$OUT"
line=$(grep "replay ended:" "$OUT" | tail -n 1)
[ "$line" = "replay ended: score $score, recorded $score" ] || fail "watched: '$line'"
echo "the watched replay took $((SECONDS - started)) s"

# From the command line, and a damaged file refused with its reason.
quit_by_button "$game"
head -c 40 "$WORK/$replay" >"$WORK/damaged.mbreplay"
(cd "$WORK" && exec "$GAME" --replay damaged.mbreplay >"$OUT" 2>"$ERR") &
GAME_PID=$!
game=$(find_window 30 'fps;')
wait_until 10 "the refusal" grep -q "replay not played: .*damaged.mbreplay: the replay is damaged" "$ERR"
sleep 1
! game_ended || fail "a damaged replay ended the game"
quit_by_button "$game"

# Any key ends a replay, and the demonstration plays on.
(cd "$WORK" && exec "$GAME" --replay "$replay" >"$OUT" 2>"$ERR") &
GAME_PID=$!
game=$(find_window 30 'fps;')
wait_until 10 "the replay from the command line" grep -q "watching the replay .*$replay (score $score)" "$OUT"
sleep 3
wait_until 30 "the replay to score" bash -c "xdotool getwindowname $game | grep -qv '^score: 0 '"
key "$game" x
wait_until 10 "a key to end the replay" grep -q "replay ended:" "$OUT"
sleep 2
! game_ended || fail "the end of the replay ended the game"
[ -n "$(score_of "$game")" ] || fail "no game in the window after the replay: $(title_of "$game")"
[ "$(grep -c 'watching the replay' "$OUT")" = 1 ] || fail "the replay started again"
quit_by_button "$game"
echo "PASS"
