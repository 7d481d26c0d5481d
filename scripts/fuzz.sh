#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs
# each for a bounded time, starting from its committed corpus and
# regressions. Usage: scripts/fuzz.sh [SECONDS-PER-TARGET [TARGET...]]
# (default 60 seconds, every target; one target a core at a time, at most
# MOSSBRICK_FUZZ_JOBS). A crash, a sanitizer report, a leak,
# an input that takes longer than 10 s (a hang) or one that wants more than
# 2 GB fails the run; the input is kept in build-fuzz/findings/ - copy it
# into tests/fuzz/regressions/<target>/ once the fault is fixed.
# New inputs found on the way stay in build-fuzz/; the committed corpus is
# never changed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh
dir=build-fuzz
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # The whole tree is configured, but only the fuzz targets and what they
  # link are built.
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOSSBRICK_FUZZ=ON -DMOSSBRICK_BENCH=OFF
fi
cmake --build "$dir" -j "$(nproc)" --target mossbrick_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$dir"/tests/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$dir/findings"

# fuzz_one TARGET: one bounded run; its report goes to fuzz-TARGET.log and,
# on a finding, to standard error.
fuzz_one() {
  local target=$1 work="$dir/fuzz-corpus/$1" dict=()
  mkdir -p "$work"
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  if ! "$dir/tests/fuzz/fuzz_$target" "$work" "tests/fuzz/corpus/$target" \
      "tests/fuzz/regressions/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$target-" "${dict[@]}" >"$dir/fuzz-$target.log" 2>&1; then
    # The report without the repeated frames of a deep stack.
    grep -v "^    #[0-9][0-9][0-9]* " "$dir/fuzz-$target.log" | tail -n 60 >&2
    return 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/fuzz-$target.log" |
    sed "s/^/fuzz: $target /"
}

# One target a core (libFuzzer runs single-threaded), MOSSBRICK_FUZZ_JOBS at
# most at a time.
jobs_at_once="${MOSSBRICK_FUZZ_JOBS:-$(nproc)}"
declare -A running=()
failed=()
collect_one() {
  local pid
  wait -n -p pid "${!running[@]}" || failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs_at_once" ]; do collect_one; done
  echo "fuzz: $target for ${seconds}s"
  fuzz_one "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do collect_one; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by: ${failed[*]} (inputs in $dir/findings/)" >&2
  exit 1
fi
