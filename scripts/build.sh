#!/usr/bin/env bash
# Configures and builds all of Mossbrick - the game, the score server, the
# tests and the benchmarks - into build/ (installing missing packages
# first). Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# A build/ that scripts/run.sh configured for the game alone gets the rest.
everything=(-DMOSSBRICK_SERVER=ON -DMOSSBRICK_TESTS=ON -DMOSSBRICK_BENCH=ON)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${everything[@]}" "$@"
else
  cmake -S . -B build "${everything[@]}" "$@" >/dev/null
fi
cmake --build build -j "$(nproc)"
