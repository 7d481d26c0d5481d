#!/usr/bin/env bash
# A folder, a FIFO or a file the player may not read in the place of each of
# the game's files: the game starts with its defaults, names each file once
# with the reason, and quits without replacing any of them.
source "$(dirname "$0")/gui_lib.sh"

files=(options.dat highscore.dat settings.ini data/help/index.html)

for kind in folder fifo unreadable; do
    rm -rf "${WORK:?}"/* "$WORK"/.[!.]* 2>/dev/null || true
    mkdir -p "$WORK/data/help"
    for f in "${files[@]}"; do
        case $kind in
            folder) mkdir "$WORK/$f" ;;
            fifo) mkfifo "$WORK/$f" ;;
            unreadable) head -c 1500 /dev/urandom >"$WORK/$f" && chmod 000 "$WORK/$f" ;;
        esac
    done
    sums=$(cd "$WORK" && for f in "${files[@]}"; do [ -f "$f" ] && md5sum "$f"; done || true)

    start_game_as_ordinary_user
    game=$(find_window 30 'fps;')
    quit_by_button "$game"
    [ "$EXIT_STATUS" = 0 ] || fail "$kind: exit status $EXIT_STATUS after quit"

    case $kind in
        folder) reason="is a folder, not a file" ;;
        fifo) reason="is a FIFO, not a file" ;;
        unreadable) reason="Permission denied" ;;
    esac
    for f in "${files[@]}"; do
        n=$(grep -c "^ *$f: $reason; " "$ERR" || true)
        [ "$n" = 1 ] || fail "$kind: $n lines name $f with \"$reason\" (expected one)"
    done
    for f in options.dat highscore.dat; do
        grep -q "^ $f could not be read at the start; left it alone$" "$ERR" ||
            fail "$kind: the quit did not say it left $f alone"
    done
    grep -q "mossbrick closed normally." "$OUT" || fail "$kind: no closing line"
    for f in "${files[@]}"; do
        case $kind in
            folder) [ -d "$WORK/$f" ] || fail "$kind: $f was replaced" ;;
            fifo) [ -p "$WORK/$f" ] || fail "$kind: $f was replaced" ;;
        esac
    done
    after=$(cd "$WORK" && for f in "${files[@]}"; do [ -f "$f" ] && md5sum "$f"; done || true)
    [ "$sums" = "$after" ] || fail "$kind: the bytes of a file changed"
    ls -A "$WORK" | grep -qE '^\.(options|highscore|settings)' && fail "$kind: a temporary file was left: $(ls -A "$WORK")"
    echo "$kind: ok"
done
echo "PASS"
