#!/usr/bin/env bash
# The Debian packages that dpkg-buildpackage made (scripts/package.sh), as
# they would install: the game in /usr/games, stripped, its debug
# information in mossbrick-dbgsym and its data archive still at its end and
# found by the unpacked game, which keeps the player's files in the home
# folder whether the desktop entry or a terminal starts it; both programs
# hardened; the server's package with its manual page and a unit that the
# maintainer scripts enable, start, restart on upgrade, stop on removal and
# whose state a purge removes.
# Usage: debian_package_test.sh FOLDER-WITH-THE-DEBS (on an X server)
set -euo pipefail
debs=$(realpath "${1:?usage: debian_package_test.sh FOLDER-WITH-THE-DEBS}")
unpacked=$(mktemp -d)
deb_of() {
    local deb
    deb=$(ls "$debs/$1"_*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || { echo "FAIL: no $1_*.deb in $debs" >&2; exit 1; }
    echo "$deb"
}
game_deb=$(deb_of mossbrick)
server_deb=$(deb_of mossbrick-scored)
for package in mossbrick mossbrick-scored mossbrick-dbgsym mossbrick-scored-dbgsym; do
    dpkg-deb -x "$(deb_of "$package")" "$unpacked/$package"
done
dpkg-deb -e "$server_deb" "$unpacked/server-control"
export MOSSBRICK_EXE="$unpacked/mossbrick/usr/games/mossbrick"
source "$(dirname "$0")/install_lib.sh"
server_pid=""
trap 'cleanup; [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; rm -rf "$unpacked"' EXIT

root="$unpacked/mossbrick"
server_root="$unpacked/mossbrick-scored"
game="$root/usr/games/mossbrick"
server="$server_root/usr/sbin/mossbrick-scored"

# The fields, the libraries that dpkg-shlibdeps found and those the game
# opens while it runs (named in debian/control).
[ "$(dpkg-deb --field "$game_deb" Section)" = games ] || fail "the game's section"
[ "$(dpkg-deb --field "$server_deb" Section)" = net ] || fail "the server's section"
depends=$(dpkg-deb --field "$game_deb" Depends)
for library in libfltk1.3 libfltk-gl1.3 libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libphysfs1 libglew2.2 libtinyxml2-9 \
    "libcurl4 (>= 7.85.0)"; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The pictures are decoded with libpng and libjpeg; SDL2_image only makes
# them at build time.
! grep -q libsdl2-image <<<"$depends" || fail "the game depends on SDL2_image: $depends"
server_depends=$(dpkg-deb --field "$server_deb" Depends)
for library in libmicrohttpd12 libsqlite3-0 libpq5; do
    grep -q "$library" <<<"$server_depends" || fail "the server's Depends lacks $library: $server_depends"
done
! grep -q fltk <<<"$server_depends" || fail "the server depends on the toolkit: $server_depends"

# Where the files are: the game in /usr/games, nothing in /usr/bin, the
# manual pages compressed.
[ -x "$game" ] || fail "no /usr/games/mossbrick"
[ ! -e "$root/usr/bin" ] || fail "the game's package has /usr/bin: $(ls "$root/usr/bin")"
[ -x "$server" ] || fail "no /usr/sbin/mossbrick-scored"
[ -f "$root/usr/share/man/man6/mossbrick.6.gz" ] || fail "no compressed manual page mossbrick.6"
[ -f "$server_root/usr/share/man/man8/mossbrick-scored.8.gz" ] || fail "no compressed manual page mossbrick-scored.8"
[ -f "$root/usr/share/doc/mossbrick/copyright" ] || fail "no copyright file"

# Stripped, with the debug information in the -dbgsym package under the
# build ID; hardened: PIE, full RELRO, immediate binding, fortified calls.
build_id_of() { readelf -n "$1" | sed -n 's/^ *Build ID: *//p'; }
for pair in "mossbrick:$game" "mossbrick-scored:$server"; do
    package=${pair%%:*} program=${pair#*:}
    sections=$(readelf -S -W "$program")
    ! grep -qE '\.debug_info|\.symtab' <<<"$sections" || fail "$package's program is not stripped"
    id=$(build_id_of "$program")
    [ -n "$id" ] || fail "$package's program has no build ID"
    debug="$unpacked/$package-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    [ -f "$debug" ] || fail "$package-dbgsym has no $debug"
    # Outputs are read whole before they are searched: grep -q on a pipe
    # could end the writer early, which pipefail reports as a failure.
    debug_sections=$(readelf -S -W "$debug" 2>/dev/null)
    grep -q '\.debug_info' <<<"$debug_sections" || fail "$debug holds no debug information"
    header=$(readelf -h -l -d -W "$program")
    grep -q 'Type: *DYN' <<<"$header" || fail "$package's program is not position-independent"
    grep -q 'GNU_RELRO' <<<"$header" || fail "$package's program has no RELRO"
    grep -qE 'BIND_NOW|Flags: NOW' <<<"$header" || fail "$package's program does not bind at once"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q '__[a-z_]*_chk@' <<<"$symbols" ||
        fail "$package's program calls no fortified functions"
done

# The data archive was appended after stripping.
members=$(unzip -l "$game" 2>/dev/null || true)
grep -q "data/textures.dat" <<<"$members" || fail "the packaged game carries no data archive"

# The server's service: its unit names the installed program and its manual
# page, and the maintainer scripts that dh_installsystemd wrote enable and
# start it on installation, restart it on upgrade, stop it on removal; the
# purge removes its scores.
unit="$server_root/lib/systemd/system/mossbrick-scored.service"
[ -f "$unit" ] || fail "no /lib/systemd/system/mossbrick-scored.service"
grep -q '^ExecStart=/usr/sbin/mossbrick-scored ' "$unit" || fail "the unit does not start /usr/sbin/mossbrick-scored"
grep -q '^Documentation=man:mossbrick-scored(8)$' "$unit" || fail "the unit names no manual page"
control="$unpacked/server-control"
grep -q "deb-systemd-helper unmask 'mossbrick-scored.service'" "$control/postinst" &&
    grep -q "deb-systemd-helper enable 'mossbrick-scored.service'" "$control/postinst" ||
    fail "postinst does not enable the service: $(cat "$control/postinst")"
grep -q '_dh_action=restart' "$control/postinst" &&
    grep -q "deb-systemd-invoke \$_dh_action 'mossbrick-scored.service'" "$control/postinst" ||
    fail "postinst does not start the service, or restart it on upgrade"
grep -q "deb-systemd-invoke stop 'mossbrick-scored.service'" "$control/prerm" ||
    fail "prerm does not stop the service"
grep -q 'rm -rf /var/lib/private/mossbrick-scored /var/lib/mossbrick-scored' "$control/postrm" &&
    grep -q "deb-systemd-helper purge 'mossbrick-scored.service'" "$control/postrm" ||
    fail "postrm does not remove the service's state on purge"
analyze_help=$(systemd-analyze --help 2>/dev/null || true)
if grep -q -- '--offline' <<<"$analyze_help"; then
    exposure=$(systemd-analyze security --offline=true --no-pager "$unit" 2>&1 |
        sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
    [ -n "$exposure" ] && awk -v e="$exposure" 'BEGIN { exit !(e < 3) }' ||
        fail "systemd-analyze security rates the unit ${exposure:-?}, not below 3"
fi

# The unpacked server starts on a free port and answers its health check.
"$server" --listen 127.0.0.1:0 --database "sqlite:$WORK/scores.db" >"$WORK/server.log" 2>&1 &
server_pid=$!
port=""
deadline=$((SECONDS + 20))
until [ -n "$port" ]; do
    # The log may not exist yet: the server is still starting.
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$WORK/server.log" 2>/dev/null || true)
    [ "$SECONDS" -lt "$deadline" ] || fail "the server did not start: $(cat "$WORK/server.log")"
    sleep 0.1
done
health=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' \
    "http://127.0.0.1:$port/healthz" 2>/dev/null || true)
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
[ -n "$health" ] || fail "no answer from /healthz"

# The packaged game keeps the player's files at home by default.
help=$("$game" --help)
grep -q 'is unset) (the default)' <<<"$help" || fail "--help does not name the home folder as the default: $help"
desktop="$root/usr/share/applications/org.mossbrick.Mossbrick.desktop"
[ -f "$desktop" ] || fail "no desktop entry in the package"
play_and_quit_from_desktop "$root/usr/games" "$desktop"
play_and_quit "$root/usr/games" mossbrick
echo "PASS"
