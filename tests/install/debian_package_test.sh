#!/usr/bin/env bash
# `cpack -G DEB` builds the package with dependencies computed from the
# binaries; its contents, unpacked, start from the desktop entry and quit.
source "$(dirname "$0")/install_lib.sh"

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb") \
    >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/deb/mossbrick_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no mossbrick_*.deb made"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libfltk1.3 libfltk-gl1.3 libsdl2-2.0-0 libsdl2-image-2.0-0 libphysfs1 libglew2.2 libtinyxml2-9; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = mossbrick ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section"

# The score server's package: its own dependencies, the program and the
# systemd unit naming the installed program.
server_deb=$(ls "$WORK"/deb/mossbrick-scored_*.deb 2>/dev/null | head -n 1)
[ -n "$server_deb" ] || fail "no mossbrick-scored_*.deb made"
server_depends=$(dpkg-deb --field "$server_deb" Depends)
for library in libsqlite3-0 libpq5; do
    grep -q "$library" <<<"$server_depends" || fail "the server's Depends lacks $library: $server_depends"
done
grep -q fltk <<<"$server_depends" && fail "the server depends on the toolkit: $server_depends"
server_root="$WORK/server_root"
dpkg-deb -x "$server_deb" "$server_root"
unit="$server_root/usr/lib/systemd/system/mossbrick-scored.service"
[ -f "$unit" ] || fail "no systemd unit in the server package"
grep -q '^ExecStart=/usr/bin/mossbrick-scored ' "$unit" || fail "the unit does not start /usr/bin/mossbrick-scored"
# The unpacked server starts on a free port and answers its health check.
"$server_root/usr/bin/mossbrick-scored" --listen 127.0.0.1:0 --database "sqlite:$WORK/scores.db" \
    >"$WORK/server.log" 2>&1 &
server_pid=$!
# A test cut short must not leave the server running.
trap 'kill "$server_pid" 2>/dev/null || true; cleanup' EXIT
port=""
deadline=$((SECONDS + 20))
until [ -n "$port" ]; do
    # The log may not exist yet: the server is still starting.
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$WORK/server.log" 2>/dev/null || true)
    [ "$SECONDS" -lt "$deadline" ] || { kill "$server_pid"; fail "the server did not start: $(cat "$WORK/server.log")"; }
    sleep 0.1
done
health=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' \
    "http://127.0.0.1:$port/healthz" 2>/dev/null || true)
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
[ -n "$health" ] || fail "no answer from /healthz"

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
[ -f "$root/usr/share/applications/org.mossbrick.Mossbrick.desktop" ] || fail "no desktop entry in the package"
play_and_quit_from_desktop "$root/usr/bin" "$root/usr/share/applications/org.mossbrick.Mossbrick.desktop"
echo "PASS"
