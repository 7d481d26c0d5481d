#!/usr/bin/env bash
# The packages on clean Debian 12 systems, as root (debootstrap, chroot):
# the source package that scripts/package.sh made is built with
# dpkg-buildpackage in a fresh chroot that has only its Build-Depends, the
# results pass lintian, and they are installed with apt into a second fresh
# chroot, where the game starts from a terminal and from its desktop entry
# with its data archive and its files in the player's home, the server's
# unit is enabled by its package, and purging removes the server's state.
# The chroots are kept in build-chroot/ (the first run makes the base with
# debootstrap, a minute or two); the last lines say how many packages the
# installation pulled in.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "chroot-check: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "chroot-check: needs debootstrap" >&2; exit 1; }
dsc=$(ls build-deb/mossbrick_*.dsc 2>/dev/null | head -n 1)
[ -n "$dsc" ] || { echo "chroot-check: no source package; run scripts/package.sh first" >&2; exit 1; }
here=$PWD
out="$here/build-chroot"
base="$out/base"
mkdir -p "$out"
if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$out/debootstrap.log"
fi

mounted=()
trap 'for m in "${mounted[@]}"; do umount "$m" || true; done' EXIT
# fresh NAME: a copy of the base system in $out/NAME with /proc and the
# host's name servers.
fresh() {
  local root="$out/$1"
  rm -rf "$root"
  cp -a "$base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mounted+=("$root/proc")
}
# inside NAME COMMAND: runs a shell command in the chroot with a clean
# environment; /usr/games is on PATH, as it is for every login.
inside() {
  local root="$out/$1"
  shift
  chroot "$root" env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games sh -ec "$1"
}

echo "chroot-check: building $(basename "$dsc") in a fresh chroot"
fresh build
mkdir -p "$out/build/src"
cp "$dsc" "${dsc%.dsc}.tar.xz" "$out/build/src/"
inside build "apt-get update -q && apt-get install -y -q --no-install-recommends build-essential dpkg-dev &&
  cd /src && apt-get build-dep -y -q --no-install-recommends ./$(basename "$dsc")" >"$out/build-deps.log"
inside build "cd /src && dpkg-source -x $(basename "$dsc") tree && cd tree && dpkg-buildpackage -us -uc -b" \
  >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }
ls "$out"/build/src/*.deb
lintian --fail-on error,warning --info "$out"/build/src/*.changes 2>&1 | grep -v 'running with root privileges' ||
  [ "${PIPESTATUS[0]}" = 0 ] || { echo "chroot-check: lintian found errors or warnings" >&2; exit 1; }

echo "chroot-check: installing the packages with apt into a second fresh chroot"
fresh install
mkdir -p "$out/install/debs"
cp "$out"/build/src/mossbrick_*.deb "$out"/build/src/mossbrick-scored_*.deb "$out/install/debs/"
inside install "apt-get update -q" >/dev/null
# What the server alone would pull in, before the game brings its libraries.
server_alone=$(inside install "apt-get install -s ./debs/mossbrick-scored_*.deb" |
  sed -n 's/.* \([0-9]*\) newly installed.*/\1/p')
inside install "apt-get install -y -q ./debs/mossbrick_*.deb" >"$out/install-game.log"
inside install "apt-get install -y -q ./debs/mossbrick-scored_*.deb" >"$out/install-server.log"
game_count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' "$out/install-game.log")
server_count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' "$out/install-server.log")

fail() { echo "chroot-check: FAIL: $*" >&2; exit 1; }
root="$out/install"
[ -L "$root/etc/systemd/system/multi-user.target.wants/mossbrick-scored.service" ] ||
  fail "the server's package did not enable mossbrick-scored.service"
inside install "mossbrick-scored --help" >/dev/null || fail "mossbrick-scored --help"
inside install "man -w mossbrick mossbrick-scored" >/dev/null 2>&1 ||
  [ -f "$root/usr/share/man/man6/mossbrick.6.gz" ] || fail "no manual page"

# The game, as a player: from a terminal as `mossbrick` and from the menu.
inside install "apt-get install -y -q --no-install-recommends xvfb xauth xdotool imagemagick procps gettext-base" >/dev/null
inside install "id player >/dev/null 2>&1 || useradd -m player"
mkdir -p "$root/check/tests"
cp -r tests/gui tests/install "$root/check/tests/"
cat >"$root/check/tests/install/play_installed.sh" <<'EOF'
set -euo pipefail
export MOSSBRICK_EXE=/usr/games/mossbrick
source /check/tests/install/install_lib.sh
play_and_quit /usr/games mossbrick
exec_line=$(exec_line_of /usr/share/applications/org.mossbrick.Mossbrick.desktop)
# shellcheck disable=SC2086
play_and_quit /usr/games $exec_line
echo "PASS: the installed game started from a terminal and from its desktop entry"
EOF
chroot "$root" su - player -c "bash /check/tests/gui/with_xvfb.sh bash /check/tests/install/play_installed.sh" ||
  fail "the installed game"

# Purging the server removes its state and its unit's links.
mkdir -p "$root/var/lib/private/mossbrick-scored"
touch "$root/var/lib/private/mossbrick-scored/scores.db"
inside install "apt-get purge -y -q mossbrick-scored mossbrick" >/dev/null
[ ! -e "$root/var/lib/private/mossbrick-scored" ] || fail "the purge left the server's scores"
[ ! -e "$root/etc/systemd/system/multi-user.target.wants/mossbrick-scored.service" ] ||
  fail "the purge left the unit enabled"
[ ! -e "$root/usr/games/mossbrick" ] || fail "the purge left the game"
echo "chroot-check: PASS; apt installed $game_count packages for mossbrick, then $server_count for mossbrick-scored ($server_alone on its own)"
