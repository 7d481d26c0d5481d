#!/usr/bin/env bash
# Installs the Debian packages Mossbrick needs, only those that are missing;
# the list is printed first. Usage: scripts/install-deps.sh [game|test|package]
#   game     building and running the game (scripts/run.sh)
#   test     the game, the score server, every test and the checked builds
#            (scripts/test.sh, scripts/sanitize.sh, scripts/fuzz.sh)
#   package  the Debian packages and their checks (scripts/package.sh)
# PostgreSQL comes as its server programs only: the tests start clusters of
# their own, so no system cluster is created and no service started.
set -euo pipefail
set_name="${1:-test}"

game=(
  build-essential cmake ninja-build pkg-config
  libfltk1.3-dev fluid libfontconfig-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libglew-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev libjpeg62-turbo-dev
  espeak-ng libvorbis-dev
  libphysfs-dev libtinyxml2-dev libcurl4-openssl-dev zlib1g-dev gettext
)
server=(libmicrohttpd-dev libsqlite3-dev libpq-dev)
tests=(
  libgtest-dev libbenchmark-dev libcpp-httplib-dev python3
  xvfb xauth xdotool x11-utils imagemagick zip unzip
  desktop-file-utils appstream file
  clang libclang-rt-14-dev libfuzzer-14-dev
  postgresql-15
)
package=(debhelper lintian unzip xvfb xauth xdotool python3 binutils)

case "$set_name" in
  game) packages=("${game[@]}") ;;
  test) packages=("${game[@]}" "${server[@]}" "${tests[@]}") ;;
  package) packages=("${game[@]}" "${server[@]}" "${package[@]}") ;;
  *) echo "usage: $0 [game|test|package]" >&2; exit 64 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "mossbrick: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "mossbrick: not root and no sudo; please install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# Without a cluster of its own PostgreSQL runs nothing: postgresql-common
# reads create_main_cluster from this folder before it makes the "main"
# cluster. A machine that already has PostgreSQL keeps what it has.
postgres_fresh=false
if [[ " ${missing[*]} " == *" postgresql-15 "* ]] &&
    ! dpkg-query -W -f='${Status}' postgresql-common 2>/dev/null | grep -q "install ok installed"; then
  postgres_fresh=true
  $sudo mkdir -p /etc/postgresql-common/createcluster.d
  echo "create_main_cluster = false  # mossbrick's tests start clusters of their own" |
    $sudo tee /etc/postgresql-common/createcluster.d/mossbrick-no-main-cluster.conf >/dev/null
fi
# Nothing that the list installs is started while it installs: the policy
# layer of invoke-rc.d refuses (101) every start. An existing policy stays.
policy=/usr/sbin/policy-rc.d
if [ "$postgres_fresh" = true ] && [ ! -e "$policy" ]; then
  trap '$sudo rm -f "$policy"' EXIT
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
fi
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
