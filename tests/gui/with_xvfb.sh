#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1024 x 768). Xvfb picks a
# free display number itself and reports it once it takes connections, so
# tests running in parallel never race for a display the way `xvfb-run -a`
# can. -noreset keeps the server from resetting whenever its last client
# leaves: a connection that arrives during such a reset is refused, which
# showed as "Can't open display" between two steps of a test.
# Usage: with_xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail

dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
stop() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap stop EXIT

deadline=$((SECONDS + 30))
until [ -s "$dir/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        echo "with_xvfb: Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
export DISPLAY=":$(head -n 1 "$dir/display")"
unset XAUTHORITY

status=0
"$@" || status=$?
exit "$status"
