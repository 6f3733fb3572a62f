#!/usr/bin/env bash
# The extra test stages, run after the main suite:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer: the bundle, the host tool and the integration
#      tests (host and bundle must carry the same sanitizer, since the host loads the bundle), plus
#      the binding's unit tests (repeated initialize/terminate, several instances: leaks; the
#      parameter classes, queues and connectors), the LV2 binding's tests, plus, under Xvfb, the
#      editor, toolkit, embedded-editor, editor-factory and LV2 UI tests (every host teardown order,
#      failed opens, frames closed by their own events, the tick without allocation, the LV2 UI in a
#      lilv + suil host).
#   2. ThreadSanitizer, with the thread checks on: the binding's thread test (controller changes
#      while audio runs), the editor's lock-free queue and value ring under one producer and one
#      consumer thread, the LV2 binding's tests, and, under Xvfb, the editor (a host thread automating
#      every parameter and loading state while the editor ticks and draws), toolkit, embedded-editor
#      and LV2 UI tests.
#   3. libFuzzer (clang): the state record fuzzer, the process call fuzzer and the LV2 state and
#      message fuzzer, each for a bounded time from its committed corpus (scripts/fuzz.sh).
#   4. Windows x64: the bundle (editor included) and the host tool cross-built with mingw-w64, then,
#      under Wine, `check`, renders compared with the Linux bundle's sample for sample, the editor
#      toolkit's Windows backend and the real editor driven through window messages
#      (scripts/windows-check.sh).
#   5. The editor toolkit as a project of its own: configured and built alone from its folder, with
#      the README's example compiled from the README and run.
#   6. valgrind memcheck: the embedded editor's knob drag, page clicks and menu choices in the main
#      build, failing on any error (every byte the editor sends the X server must be defined).
# Each stage builds only what it runs, without the benchmarks (and the fuzzing stage without the
# editor). Leaks that the GUI's system libraries keep by design, and races ThreadSanitizer imagines
# inside them, are suppressed by library name (tests/sanitizers/lsan-gui.supp, tsan-gui.supp). The
# sanitizer builds turn the thread checks on: tagged entry points stop the program when misused.
# FUZZ_SECONDS (default 60) bounds each fuzzing run; SKIP_EXTRA=asan,tsan,fuzz,win,toolkit,valgrind
# skips stages.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"
skip="${SKIP_EXTRA:-}"

# Line tables only (-g1): the sanitizers' reports keep function, file and line, and the builds compile
# in about half the time full debug information takes.
common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_BUILD_BENCH=OFF -DBRINDLE_WERROR=OFF
        -DBRINDLE_TEST_DAW=OFF "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
gui_tests=(editor_tests guitoolkit_tests embedded_editor_tests)
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
# The 200 open/close cycles measure memory and X resources, which the sanitizers' own bookkeeping
# blurs; every other GUI test runs.
gui_filter="--gtest_filter=-*OpenCloseCycles*"

# Builds the named targets; a target the build does not define is an error, never skipped. The time
# counts as the stage's building in the table at the end.
build_targets() {
  local dir="$1" started; shift
  started="$(date +%s)"
  cmake --build "$dir" -j "$jobs" --target "$@"
  stage_built $(($(date +%s) - started))
}

# `stage NAME` starts a stage and times it (scripts/stage-times.sh); the table comes at the end.
source scripts/stage-times.sh

if [[ ",$skip," != *",asan,"* ]]; then
  stage "AddressSanitizer + UndefinedBehaviorSanitizer"
  # The bundle without the editor for the tests that load it as a host does: a bundle with the
  # editor takes the GUI's system libraries along when the host unloads it, and their start-up
  # allocations then show as leaks of a module that no suppression can name.
  cmake -S . -B build-asan "${common[@]}" -DBRINDLE_BUILD_GUI=OFF -DBRINDLE_SANITIZE=address,undefined \
    -DBRINDLE_THREAD_CHECKS=ON
  build_targets build-asan BrindlewaveVThree brindlewave-host brindlewave-soak integration_tests vst3plugin_tests \
    vst3plugin_thread_test vst3_binding_tests output_regression
  # Without following dynamic TLS: for the loaded bundle's thread-local check flag the runtime can
  # record a bogus range (seen in the output regression's render cases), and its leak checker's
  # thread then dies reading it ("Tracer caught signal 11") after every test has passed. That TLS
  # holds no pointers, so no leak can hide there.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'integration|vst3' --no-tests=error
  # The LV2 binding's tests (state, patch messages, run); the label's bundle check runs Debian's tools,
  # which cannot load a sanitizer build, so the binary runs alone.
  build_targets build-asan lv2_binding_tests
  build-asan/tests/unit/lv2/lv2_binding_tests
  # The editor, toolkit and embedded-editor tests in a build with the editor. Entry points tagged
  # for the GUI thread check their thread here too (debug builds always do).
  cmake -S . -B build-asan-gui "${common[@]}" -DBRINDLE_SANITIZE=address,undefined -DBRINDLE_THREAD_CHECKS=ON
  # Here also the editor factory's tests: views made from the layout, the tick without allocation
  # and the preset switch.
  # And the LV2 UI in a lilv + suil host with a plug-in instance (the UI's own run loop inside suil).
  asan_gui_tests=("${gui_tests[@]}" editor_factory_tests lv2_ui_host_tests)
  # The bundle the embedded-editor tests load; the host tool is not run here.
  build_targets build-asan-gui BrindlewaveVThree "${asan_gui_tests[@]}"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan-gui.supp:print_suppressions=0"
  # Without strict string checks: libxkbcommon-x11 hands strndup atom names that are not terminated.
  # The embedded-editor tests load the bundle as a host does and unload it at exit, which takes the
  # system libraries only it uses along: their leftovers cannot be named for a suppression, so leaks
  # are checked by the editor and toolkit tests, which link the same code.
  # The editor, toolkit and factory tests each keep one core busy: they run side by side on one
  # display (scripts/run-parallel.sh), as the main suite runs them. The embedded-editor tests click
  # with the real pointer and count X clients: they have the display to themselves, after.
  runs=()
  for test in "${asan_gui_tests[@]}"; do
    [[ "$test" == embedded_editor_tests ]] && continue
    runs+=("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 $(find build-asan-gui/tests -type f -name "$test") '$gui_filter'")
  done
  "${xvfb[@]}" bash scripts/run-parallel.sh "${runs[@]}"
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
    "${xvfb[@]}" "$(find build-asan-gui/tests -type f -name embedded_editor_tests)" "$gui_filter"
  unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi

if [[ ",$skip," != *",tsan,"* ]]; then
  stage "ThreadSanitizer"
  # With the editor, and with the thread checks on. The build's own tools (artwork, layout) stay
  # uninstrumented (cmake/BuildTools.cmake).
  cmake -S . -B build-tsan "${common[@]}" -DBRINDLE_SANITIZE=thread -DBRINDLE_THREAD_CHECKS=ON
  build_targets build-tsan BrindlewaveVThree vst3plugin_thread_test lockfreequeue_test latestvaluering_test \
    lv2_binding_tests "${gui_tests[@]}" lv2_ui_host_tests
  # ThreadSanitizer needs the classic address-space layout on kernels with wide mmap randomisation.
  # The GUI's system libraries are not instrumented: what they synchronise inside themselves is
  # invisible to it, so reports from within them are suppressed by library name
  # (tests/sanitizers/tsan-gui.supp); our own code is never suppressed.
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan-gui.supp"
  norandom=(setarch "$(uname -m)" -R)
  "${norandom[@]}" build-tsan/tests/unit/vst3/vst3plugin_thread_test
  # The editor's lock-free queue and value ring between a producer and a consumer thread.
  "${norandom[@]}" build-tsan/tests/unit/editorqueue/lockfreequeue_test
  "${norandom[@]}" build-tsan/tests/unit/editorqueue/latestvaluering_test
  # A core pushing into the editor's level views from processing while the editor opens and closes.
  build_targets build-tsan customview_handover_test
  "${norandom[@]}" build-tsan/tests/gui/editor-factory/customview_handover_test
  # The LV2 binding, and its UI with a plug-in instance in a lilv + suil host.
  "${norandom[@]}" build-tsan/tests/unit/lv2/lv2_binding_tests
  # The editor while a host thread automates every parameter and loads state, the toolkit, and the
  # editor embedded in real X11 windows.
  for test in "${gui_tests[@]}" lv2_ui_host_tests; do
    "${norandom[@]}" "${xvfb[@]}" "$(find build-tsan/tests -type f -name "$test")" "$gui_filter"
  done
  unset TSAN_OPTIONS
fi

if [[ ",$skip," != *",fuzz,"* ]]; then
  stage "libFuzzer: state record, process call and LV2 state and messages (${fuzz_seconds} s each)"
  FUZZ_SECONDS="$fuzz_seconds" bash scripts/fuzz.sh state process lv2state
fi
if [[ ",$skip," != *",win,"* ]]; then
  stage "Windows x64: mingw-w64 cross-build, checked and compared under Wine"
  # The Linux build of the main suite is the reference for the render comparison.
  SKIP_DEPS=1 LINUX_BUILD_DIR="${BUILD_DIR:-build}" bash scripts/windows-check.sh
fi
if [[ ",$skip," != *",toolkit,"* ]]; then
  stage "Editor toolkit built alone"
  # Through ccache as every other build here: the toolkit alone compiles with the main build's flags,
  # so its objects come from there.
  cmake -S project_source/guitoolkit -B build-toolkit -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)"
  cmake --build build-toolkit -j "$jobs"
  ctest --test-dir build-toolkit --output-on-failure --no-tests=error
fi
if [[ ",$skip," != *",valgrind,"* ]]; then
  stage "valgrind memcheck: the embedded editor driven by the pointer"
  # The main build's test program as it is (optimised, no sanitizer): memcheck sees what the
  # sanitizers do not, such as requests and events with undefined bytes handed to the X server.
  # Any error fails the stage; none is suppressed. Waits are stretched for valgrind's pace.
  valgrind_build="${BUILD_DIR:-build}"
  build_targets "$valgrind_build" BrindlewaveVThree embedded_editor_tests
  BRINDLE_TEST_PATIENCE=15 "${xvfb[@]}" valgrind --tool=memcheck --error-exitcode=1 --leak-check=no \
    --num-callers=40 "$(find "$valgrind_build/tests" -type f -name embedded_editor_tests)" \
    --gtest_filter='EmbeddedEditor.KnobDrag*'
fi

echo
echo "extra test stages passed"
