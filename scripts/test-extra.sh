#!/usr/bin/env bash
# The extra test stages, run after the main suite:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer: the bundle, the host tool and the integration
#      tests (host and bundle must carry the same sanitizer, since the host loads the bundle), plus
#      the binding's unit tests (repeated initialize/terminate, several instances: leaks; the
#      parameter classes, queues and connectors).
#   2. ThreadSanitizer: the binding's thread test (controller changes while audio runs) and the
#      editor's lock-free queue under one producer and one consumer thread.
#   3. libFuzzer (clang): the state record fuzzer and the process call fuzzer, each for a bounded time
#      from its committed corpus (scripts/fuzz.sh).
#   4. Windows x64: the bundle (editor included) and the host tool cross-built with mingw-w64, then,
#      under Wine, `check`, renders compared with the Linux bundle's sample for sample, the editor
#      toolkit's Windows backend and the real editor driven through window messages
#      (scripts/windows-check.sh).
#   5. The editor toolkit as a project of its own: configured and built alone from its folder, with
#      the README's example compiled from the README and run.
# Each stage builds only what it runs, without the benchmarks (and, but for the Windows stage,
# without the editor).
# FUZZ_SECONDS (default 60) bounds each fuzzing run; SKIP_EXTRA=asan,tsan,fuzz,win,toolkit skips stages.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"
skip="${SKIP_EXTRA:-}"

common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_BUILD_GUI=OFF -DBRINDLE_BUILD_BENCH=OFF
        -DBRINDLE_WERROR=OFF)

# Builds the named targets; a target the build does not define is an error, never skipped.
build_targets() {
  local dir="$1"; shift
  cmake --build "$dir" -j "$jobs" --target "$@"
}

stage() { echo; echo "=== $* ==="; }

if [[ ",$skip," != *",asan,"* ]]; then
  stage "AddressSanitizer + UndefinedBehaviorSanitizer"
  cmake -S . -B build-asan "${common[@]}" -DBRINDLE_SANITIZE=address,undefined
  build_targets build-asan BrindlewaveVThree brindlewave-host brindlewave-soak integration_tests vst3plugin_tests \
    vst3plugin_thread_test vst3_binding_tests output_regression
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'integration|vst3' --no-tests=error
  unset ASAN_OPTIONS UBSAN_OPTIONS
fi

if [[ ",$skip," != *",tsan,"* ]]; then
  stage "ThreadSanitizer"
  cmake -S . -B build-tsan "${common[@]}" -DBRINDLE_SANITIZE=thread
  build_targets build-tsan vst3plugin_thread_test lockfreequeue_test
  # ThreadSanitizer needs the classic address-space layout on kernels with wide mmap randomisation.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    setarch "$(uname -m)" -R build-tsan/tests/unit/vst3/vst3plugin_thread_test
  # The editor's lock-free queue between a producer and a consumer thread.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    setarch "$(uname -m)" -R build-tsan/tests/unit/editorqueue/lockfreequeue_test
fi

if [[ ",$skip," != *",fuzz,"* ]]; then
  stage "libFuzzer: state record and process call (${fuzz_seconds} s each)"
  FUZZ_SECONDS="$fuzz_seconds" bash scripts/fuzz.sh state process
fi
if [[ ",$skip," != *",win,"* ]]; then
  stage "Windows x64: mingw-w64 cross-build, checked and compared under Wine"
  # The Linux build of the main suite is the reference for the render comparison.
  SKIP_DEPS=1 LINUX_BUILD_DIR="${BUILD_DIR:-build}" bash scripts/windows-check.sh
fi
if [[ ",$skip," != *",toolkit,"* ]]; then
  stage "Editor toolkit built alone"
  cmake -S project_source/guitoolkit -B build-toolkit -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build-toolkit -j "$jobs"
  ctest --test-dir build-toolkit --output-on-failure --no-tests=error
fi

echo
echo "extra test stages passed"
