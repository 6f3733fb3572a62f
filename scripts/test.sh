#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test (GUI tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
# Sibling build trees (the sanitizer builds with and without the editor) reuse each other's compiled
# objects where the flags match, whatever tree compiled them first.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Each stage's wall time, the extra stages' too, in a table at the end (also after a failure).
source scripts/stage-times.sh
stage "Dependencies"
bash scripts/install-deps.sh
# First stage: every tracked source follows .clang-format.
stage "Format check"
bash scripts/check-format.sh
stage "Main build"
started="$(date +%s)"
bash scripts/build.sh
stage_built $(($(date +%s) - started))
build_dir="${BUILD_DIR:-build}"
# No shipped module links what tools/ or tests/ build (read from the build's link lines).
bash scripts/check-layers.sh "$build_dir"
# A run that finds no test is a broken build, not a pass. The suite includes the Debian package
# check (label package) and headless Ardour (label daw).
stage "Main ctest"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" \
  --no-tests=error
# Sanitizer, fuzzing and thread-safety stages live in their own script; they add their own rows.
stage_end
bash scripts/test-extra.sh
