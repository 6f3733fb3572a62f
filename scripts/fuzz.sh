#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer, into build-fuzz/)
# and runs each from its corpus in tests/fuzz/corpus/, side by side on as many cores (FUZZ_JOBS):
#   bash scripts/fuzz.sh [state] [process] [lv2state]      (default: all three)
# FUZZ_SECONDS (default 1800) bounds each run: CI runs 60 s each, a soak longer. New inputs go to a
# scratch folder; FUZZ_MERGE=1 afterwards adds those that reach new code to the committed corpus.
# A crash, a sanitizer report or an input slower than 20 s stops the run with the input saved as
# build-fuzz/NAME-crash-* (or -timeout-*, -leak-*); replay it with build-fuzz/tests/fuzz/NAME/NAME_fuzzer FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${FUZZ_SECONDS:-1800}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state process lv2state)

fuzzers=()
for name in "${targets[@]}"; do fuzzers+=("${name}_fuzzer"); done
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_BUILD_GUI=OFF \
  -DBRINDLE_BUILD_BENCH=OFF -DBRINDLE_WERROR=OFF -DBRINDLE_FUZZ=ON \
  -DBRINDLE_SANITIZE=address,undefined,fuzzer-no-link >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${fuzzers[@]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# A fuzzer runs on one core: FUZZ_JOBS (default: the cores) of them run side by side, each for its
# full time; each one's output follows when its batch is done.
jobs="${FUZZ_JOBS:-$(nproc)}"
run_fuzzer() {
  local name="$1" corpus="$root/tests/fuzz/corpus/$1"
  mkdir -p "$scratch/$name"
  build-fuzz/tests/fuzz/"$name"/"${name}_fuzzer" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/$name-" "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1
}
report_fuzzer() {
  local name="$1" status="$2" runs
  echo "=== ${name}_fuzzer, $seconds s, from $root/tests/fuzz/corpus/$name ==="
  # The progress lines of new coverage are left out of the output; the full log stays in the scratch folder.
  grep -v -e '^#[0-9]*.*\(NEW\|REDUCE\|pulse\)' "$scratch/$name.log" || true
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")"
  echo "${name}_fuzzer: ${runs:-?} inputs in $seconds s ($(( ${runs:-0} / seconds )) per second)"
  if [ "$status" -ne 0 ]; then
    echo "${name}_fuzzer found a problem (exit $status); the input is in build-fuzz/$name-*" >&2
    return "$status"
  fi
}
# Started in batches of $jobs; reported in the order given.
failed=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  batch=("${targets[@]:first:jobs}")
  pids=()
  for name in "${batch[@]}"; do
    run_fuzzer "$name" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report_fuzzer "${batch[$i]}" "$status" || failed="$status"
  done
done
[ "$failed" -eq 0 ] || exit "$failed"
if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  for name in "${targets[@]}"; do
    build-fuzz/tests/fuzz/"$name"/"${name}_fuzzer" -merge=1 "$root/tests/fuzz/corpus/$name" "$scratch/$name" 2>&1 | tail -1
  done
fi
