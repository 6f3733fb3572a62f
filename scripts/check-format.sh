#!/usr/bin/env bash
# Fails when a tracked C/C++ source differs from .clang-format; lists the files that do.
# Fix them with: bash scripts/check-format.sh --fix
# Generated sources live in the build folder and the SDK is never copied in, so every tracked
# source is ours.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
mode=check
[ "${1:-}" = "--fix" ] && mode=fix

mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no sources found" >&2
  exit 1
fi

if [ "$mode" = fix ]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi

failed=()
for f in "${files[@]}"; do
  "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || failed+=("$f")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "check-format: ${#failed[@]} file(s) differ from .clang-format ($("$clang_format" --version)):" >&2
  printf '  %s\n' "${failed[@]}" >&2
  echo "Run: bash scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
