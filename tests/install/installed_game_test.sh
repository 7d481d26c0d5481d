#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file of an installed
# game in place, and the installed game started by its desktop entry keeps
# the player's files in ~/.local/share/mossbrick.
source "$(dirname "$0")/install_lib.sh"
BUILD="${MOSSBRICK_BUILD_DIR:?set MOSSBRICK_BUILD_DIR to the build folder}"

prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }

id=org.mossbrick.Mossbrick
share="$prefix/share"
for file in bin/mossbrick "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    share/man/man6/mossbrick.6 share/mossbrick/help/index.html; do
    [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/mossbrick" ] || fail "the installed game is not executable"
[ -x "$prefix/sbin/mossbrick-scored" ] || fail "the score server is not installed"
[ -f "$prefix/share/man/man8/mossbrick-scored.8" ] || fail "no manual page of the score server"
# systemd reads no units below this prefix: the unit is left out, and the
# install says so. Below /usr/local it goes where systemd reads it.
[ -z "$(find "$prefix" -name '*.service')" ] || fail "a unit installed where systemd never reads it"
grep -q "Not installing mossbrick-scored.service: systemd reads no units below $prefix" \
    "$WORK/install.log" || fail "the install did not say that it left the unit out"
DESTDIR="$WORK/dest" cmake --install "$BUILD" --prefix /usr/local --component server \
    >"$WORK/install-local.log" 2>&1 || { cat "$WORK/install-local.log" >&2; fail "cmake --install to /usr/local failed"; }
grep -q "^ExecStart=/usr/local/sbin/mossbrick-scored " \
    "$WORK/dest/usr/local/lib/systemd/system/mossbrick-scored.service" ||
    fail "no unit in /usr/local/lib/systemd/system starting /usr/local/sbin/mossbrick-scored"
cmp -s "$prefix/bin/mossbrick" "$MOSSBRICK_EXE" || fail "the installed game differs from the built one (stripped?)"
members=$(unzip -l "$prefix/bin/mossbrick" 2>/dev/null || true)
grep -q "data/textures.dat" <<<"$members" ||
    fail "the installed game carries no data archive"

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry not valid"
# The windows' class, and no start-up notification the toolkit never sends.
grep -qx 'StartupWMClass=mossbrick' "$share/applications/$id.desktop" || fail "no StartupWMClass"
! grep -q '^StartupNotify=' "$share/applications/$id.desktop" || fail "StartupNotify is set"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "metainfo not valid"
[[ "$(head -n 1 "$share/man/man6/mossbrick.6")" == ".TH MOSSBRICK 6 "* ]] || fail "the manual page is not in section 6"

for size in 16 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
        fail "$icon is $(identify -format '%m %wx%h' "$icon")"
done

# Read whole before looking: grep -q on a pipe may end the writer early,
# which pipefail reports as a failure.
version=$("$prefix/bin/mossbrick" --version)
grep -q '^mossbrick [0-9]' <<<"$version" || fail "--version: $version"
help=$("$prefix/bin/mossbrick" --help)
grep -q -- '--here         keep them in the folder the game is started in (the default)' <<<"$help" ||
    fail "--help does not name the working folder as a source build's default: $help"
status=0
"$prefix/bin/mossbrick" --no-such-option 2>/dev/null || status=$?
[ "$status" = 64 ] || fail "an unknown option ended with $status"

play_and_quit_from_desktop "$prefix/bin" "$share/applications/$id.desktop"
echo "PASS"
