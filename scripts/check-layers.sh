#!/usr/bin/env bash
# Fails when a shipped module (the VST 3 module, the LV2 plug-in and its UI) links anything built
# from tools/ or tests/: those folders may use the product, never the other way round.
# Reads the modules' link lines from a configured Ninja tree; nothing is built. Without a tree
# (BUILD_DIR or the first argument, default build) it configures a throwaway one.
# Usage: bash scripts/check-layers.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_dir="${1:-${BUILD_DIR:-build}}"
shipped=(BrindlewaveVThree BrindlewaveVThreeLv2 BrindlewaveVThreeLv2Ui)

if [ ! -f "$build_dir/build.ninja" ]; then
  build_dir=$(mktemp -d)
  trap 'rm -rf "$build_dir"' EXIT
  if ! cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_BUILD_TESTS=OFF \
    >"$build_dir/configure.log" 2>&1; then
    cat "$build_dir/configure.log" >&2
    echo "check-layers: configuring failed" >&2
    exit 1
  fi
else
  # A tree configured earlier is brought up to date with the CMake files first (no compiling).
  ninja -C "$build_dir" build.ninja >/dev/null
fi
build_abs=$(cd "$build_dir" && pwd)

failed=0
for target in "${shipped[@]}"; do
  # The module's link statement: its inputs (objects, libraries it depends on) and its
  # LINK_LIBRARIES, every static library the linker gets, direct or inherited.
  statement=$(awk -v rule="LINKER__${target}_" '
    index($0, "build ") == 1 && index($0, ": " "CXX_MODULE_LIBRARY_" rule) { found = 1; print; next }
    found && /^  / { print; next }
    found { exit }' "$build_dir/build.ninja" | grep -E "^build |^  LINK_LIBRARIES =" || true)
  if [ -z "$statement" ]; then
    echo "check-layers: no link statement for the shipped module $target in $build_dir/build.ninja" >&2
    failed=1
    continue
  fi
  # Paths relative to the build tree mirror the source tree: tools/host/libx.a was built from tools/host.
  offending=$(tr ' |' '\n\n' <<<"$statement" | sed -e "s|^$build_abs/||" -e "s|^$root/||" |
    grep -E '^(tools|tests)/|/CMakeFiles/[^ ]*/(tools|tests)/' | sort -u || true)
  if [ -n "$offending" ]; then
    echo "check-layers: $target links what tools/ or tests/ build:" >&2
    sed 's/^/  /' <<<"$offending" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "check-layers: ${shipped[*]} link nothing from tools/ or tests/"
