#!/usr/bin/env bash
# Builds Mossbrick and runs every test. Tests that open windows start their
# own X server (Xvfb), so this works without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
