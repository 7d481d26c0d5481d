#!/usr/bin/env bash
# Builds the game and starts it in the current folder (options.dat,
# settings.ini and the highscore files are written there). Installs only
# what building and running the game needs; a build/ that scripts/test.sh
# made is used as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" game
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOSSBRICK_SERVER=OFF -DMOSSBRICK_TESTS=OFF -DMOSSBRICK_BENCH=OFF
fi
cmake --build "$root/build" -j "$(nproc)" --target mossbrick
exec "$root/build/mossbrick" "$@"
