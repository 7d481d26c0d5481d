#!/usr/bin/env bash
# Builds the core (common, options, game), the data archive reader and their
# tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the tests there, fuzz corpora included. Every
# report fails the run: the first finding stops its program (halt on error),
# leaks are checked at exit, and any report file left behind - also from a
# child process whose exit status a test may not look at - fails the run.
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-sanitize
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOSSBRICK_SANITIZE=ON -DMOSSBRICK_DESKTOP=OFF -DMOSSBRICK_ARCHIVE=ON \
    -DMOSSBRICK_SERVER=OFF -DMOSSBRICK_BENCH=OFF
fi
cmake --build "$dir" -j "$(nproc)"

reports="$PWD/$dir/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
supp="$PWD/tests/sanitize/lsan.supp"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=86:log_path=$reports/asan:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  echo "sanitize: reports were written:" >&2
  for report in "$reports"/*; do
    echo "--- $report" >&2
    cat "$report" >&2
  done
  status=1
fi
exit "$status"
