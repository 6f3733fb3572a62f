#!/usr/bin/env bash
# Soak run (not part of scripts/test.sh): builds the bundle and the soak program, then runs
# SOAK_CYCLES initialize/terminate cycles (default 1000) and SOAK_STATES hostile state records
# (default 10000000) against the bundle, loaded as a host loads it. Prints memory growth and every
# finding; exits non-zero when anything was found. SOAK_SEED (default 1) replays a run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake --build "$build_dir" -j "$(nproc)" --target BrindlewaveVThree brindlewave-soak
"$build_dir/tools/soak/brindlewave-soak" --cycles "${SOAK_CYCLES:-1000}" --states "${SOAK_STATES:-10000000}" \
  --seed "${SOAK_SEED:-1}"
