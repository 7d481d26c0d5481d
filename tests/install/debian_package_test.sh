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

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
[ -f "$root/usr/share/applications/org.mossbrick.Mossbrick.desktop" ] || fail "no desktop entry in the package"
play_and_quit_from_desktop "$root/usr/bin" "$root/usr/share/applications/org.mossbrick.Mossbrick.desktop"
echo "PASS"
