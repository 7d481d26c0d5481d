#!/usr/bin/env bash
# Installs the Debian packages Mossbrick needs to build, run and test.
# Only packages that are missing are installed; the list is printed first.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libfltk1.3-dev fluid
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libglew-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  espeak-ng libvorbis-dev
  libphysfs-dev libtinyxml2-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libcpp-httplib-dev python3
  xvfb xauth xdotool imagemagick zip unzip
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev libfuzzer-14-dev
  libsqlite3-dev libpq-dev postgresql
  libmicrohttpd-dev
)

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
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
