#!/usr/bin/env bash
# Builds and tests the score server on a fresh Debian 12 that has only the
# server's build dependencies - no FLTK, OpenGL or SDL - as a server machine
# would: a minimal chroot made with debootstrap, the working tree copied in,
# configured with -DMOSSBRICK_DESKTOP=OFF, mossbrick-scored and the tests
# that need no desktop built and run, the install rules tried, and the
# server's Debian package built from debian/ with the build profile
# pkg.mossbrick.nogame, looked into and checked by lintian. Needs root (debootstrap, chroot,
# mounts); runs itself with sudo otherwise. Nothing is kept: the chroot
# lives in a scratch folder that is removed at the end.
# MOSSBRICK_DEBIAN_MIRROR names another mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "server-alone: needs root for debootstrap and chroot" >&2
    exit 1
  }
  exec sudo --preserve-env=MOSSBRICK_DEBIAN_MIRROR bash "$0" "$@"
fi
mirror="${MOSSBRICK_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
# What a server machine needs to build, test and package mossbrick-scored.
packages=(
  g++ cmake ninja-build pkg-config
  libmicrohttpd-dev libsqlite3-dev libpq-dev zlib1g-dev
  libgtest-dev libcpp-httplib-dev postgresql
  build-essential debhelper
)
# What must not be there, as a library or its headers: a desktop dependency
# would let the build pass by accident. (cmake itself brings the curl
# library, so only curl's headers count.)
desktop_packages='^(libfltk|libsdl|libgl1|libgl-|libglu|libglew|libglx|libegl|libopengl|libcurl[^ ]*-dev)'

apt_wait=(-o DPkg::Lock::Timeout=600)
command -v debootstrap >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install "${apt_wait[@]}" -y -q \
    --no-install-recommends debootstrap >/dev/null
}

root=$(mktemp -d /var/tmp/mossbrick-server-alone.XXXXXX)
# mktemp's folder is the chroot's "/": the users the tests switch to (nobody
# for PostgreSQL) must be able to enter it.
chmod 755 "$root"
# The mounts live in a mount namespace of their own (the step below), so
# they are gone when it ends, and removing the folder cannot reach through
# them into the machine's /dev or /proc.
cleanup() {
  if findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "server-alone: $root still has mounts; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$root" "$root.debootstrap.log"
}
trap cleanup EXIT

echo "server-alone: debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -n 30 "$root.debootstrap.log" >&2
  exit 1
}
echo "server-alone: debootstrap done after ${SECONDS}s"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The working tree as it stands, without build folders.
mkdir -p "$root/src"
git ls-files -z --cached --others --exclude-standard |
  tar -c --null -T - --ignore-failed-read 2>/dev/null | tar -x -C "$root/src"

cat >"$root/run.sh" <<EOF
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root
echo "server-alone: installing ${packages[*]}"
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends ${packages[*]} >/tmp/apt.log 2>&1 || {
  tail -n 30 /tmp/apt.log >&2; exit 1; }
desktop=\$(dpkg-query -W -f='\${Package}\n' | grep -E '$desktop_packages' || true)
if [ -n "\$desktop" ]; then
  echo "server-alone: desktop packages were installed:" \$desktop >&2; exit 1
fi
cd /src
echo "server-alone: packages installed after \${SECONDS}s in the chroot"
cmake -S . -B /build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOSSBRICK_DESKTOP=OFF
cmake --build /build -j "\$(nproc)"
test -x /build/server/mossbrick-scored
echo "server-alone: built after \${SECONDS}s in the chroot"
ctest --test-dir /build --output-on-failure -j "\$(nproc)"
DESTDIR=/tmp/installed cmake --install /build --prefix /usr/local --component server >/dev/null
test -x /tmp/installed/usr/local/sbin/mossbrick-scored
grep -q "ExecStart=/usr/local/sbin/mossbrick-scored" \
  /tmp/installed/usr/local/lib/systemd/system/mossbrick-scored.service
# The package, as Debian builds it, from a copy of the tree (the results land
# beside it, in /pkg).
mkdir -p /pkg && cp -a /src /pkg/mossbrick
(cd /pkg/mossbrick && dpkg-buildpackage -us -uc -b --build-profiles=pkg.mossbrick.nogame) \
  >/tmp/package.log 2>&1 || { tail -n 40 /tmp/package.log >&2; exit 1; }
test "\$(ls /pkg/*.deb | sed 's|.*/||; s|_.*||' | sort | tr '\n' ' ')" = "mossbrick-scored mossbrick-scored-dbgsym "
dpkg-deb -c /pkg/mossbrick-scored_*.deb >/tmp/deb.list
grep -q " ./usr/sbin/mossbrick-scored\$" /tmp/deb.list
grep -q " ./lib/systemd/system/mossbrick-scored.service\$" /tmp/deb.list
echo "server-alone: the package depends on" \$(dpkg-deb -f /pkg/mossbrick-scored_*.deb Depends)
echo "server-alone: mossbrick-scored built, tested and packaged without the desktop" \
  "(\${SECONDS}s in the chroot)"
EOF

unshare --mount --propagation private bash -c '
  set -euo pipefail
  root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  chroot "$root" bash /run.sh
' server-alone "$root"
# lintian, where this machine has it (CI does: scripts/package.sh installs
# it), on the server's package as the chroot built it.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$root"/pkg/mossbrick_*.changes 2>&1 | grep -v 'running with root privileges' ||
    [ "${PIPESTATUS[0]}" = 0 ] || { echo "server-alone: lintian found errors or warnings" >&2; exit 1; }
  echo "server-alone: lintian found no error and no warning in mossbrick-scored"
fi
echo "server-alone: ${SECONDS}s in all"
