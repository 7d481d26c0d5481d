#!/usr/bin/env bash
# Builds Mossbrick and starts the game in the current folder (options.dat and
# the highscore files are written there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "$root/build/mossbrick" "$@"
