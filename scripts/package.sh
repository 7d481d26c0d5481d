#!/usr/bin/env bash
# Builds the Debian packages the way Debian builds them and checks them:
# dpkg-buildpackage makes the source package and mossbrick,
# mossbrick-scored and their -dbgsym packages from a copy of the tree in
# build-deb/; lintian must find no error and no warning in any of them; the
# built packages are tested (tests/install/debian_package_test.sh).
# The packages are left in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
out="$PWD/build-deb"
version=$(dpkg-parsechangelog -S Version)
source_dir="$out/mossbrick-$version"
rm -rf "$out"
mkdir -p "$source_dir"

# The source is the tree without builds, version control and the player's
# files; in a git checkout, what git tracks or would track.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
  tar --exclude-vcs --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$source_dir"
fi

echo "package: dpkg-buildpackage in $source_dir (log: $out/build.log)"
if ! (cd "$source_dir" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log" >&2
  echo "package: dpkg-buildpackage failed" >&2
  exit 1
fi
changes="$out/mossbrick_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
ls "$out"/*.deb "$out"/*.dsc
echo "package: built in ${SECONDS}s"

# lintian checks the source, every package and the changes file; its
# informational notes are shown too, but only errors and warnings fail.
echo "package: lintian --fail-on error,warning"
status=0
lintian --fail-on error,warning --info "$changes" >"$out/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
[ "$status" = 0 ] || { echo "package: lintian found errors or warnings" >&2; exit 1; }
echo "package: lintian clean after ${SECONDS}s"

bash tests/gui/with_xvfb.sh bash tests/install/debian_package_test.sh "$out"
