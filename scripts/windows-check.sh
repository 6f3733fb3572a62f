#!/usr/bin/env bash
# Builds the Windows x64 bundle and host tool with mingw-w64 and checks them under Wine:
#   1. the module exports GetPluginFactory, InitDll and ExitDll and imports only system DLLs
#      (its C++ runtime is linked in);
#   2. `check` passes on the Windows bundle;
#   3. the demo signal rendered with the demo settings through the Windows bundle gives the same
#      samples as through the Linux bundle (tolerance 0: both builds compute in the same order with
#      the same SSE2 arithmetic, so any difference is a fault).
# Wine runs with a private prefix made here (build-win/wineprefix), without a display.
# WIN_BUILD_DIR (default build-win) and LINUX_BUILD_DIR (default build; built without the editor
# when it has no bundle yet) choose the build folders; SKIP_DEPS=1 skips the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="$(nproc)"
win_dir="$(realpath -m "${WIN_BUILD_DIR:-build-win}")"
linux_dir="$(realpath -m "${LINUX_BUILD_DIR:-build}")"
gui="${WIN_GUI:-OFF}"

step() { echo; echo "--- $* ---"; }
seconds_since() { echo $(($(date +%s) - $1)); }

[ "${SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh

step "cross-build (mingw-w64, editor $gui)"
cmake -S . -B "$win_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DBRINDLE_BUILD_GUI="$gui" -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$win_dir" -j "$jobs" --target BrindlewaveVThree brindlewave-host

bundle="$win_dir/VST3/BrindlewaveVThree.vst3"
module="$bundle/Contents/x86_64-win/BrindlewaveVThree.vst3"
win_host="$win_dir/tools/host/brindlewave-host.exe"

step "exports and imports"
headers="$(x86_64-w64-mingw32-objdump -p "$module")"
exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers")"
for symbol in GetPluginFactory InitDll ExitDll; do
  grep -q "\b$symbol\b" <<<"$exports" || { echo "the Windows module does not export $symbol" >&2; exit 1; }
done
# Every DLL the module or the host tool loads must come with Windows itself.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|msvcrt|d2d1|dwrite|windowscodecs|xmllite|crypt32|shlwapi|uxtheme|dwmapi|version)\.dll$'
for binary in "$module" "$win_host"; do
  imports="$(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')"
  foreign="$(grep -Ev "$system_dlls" <<<"$imports" || true)"
  if [ -n "$foreign" ]; then
    echo "$binary imports DLLs that Windows does not provide:" >&2
    echo "$foreign" >&2
    exit 1
  fi
  echo "$(basename "$binary") imports: $(tr '\n' ' ' <<<"$imports")"
done

step "Wine prefix"
export WINEPREFIX="$win_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=""
started="$(date +%s)"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot did not create $WINEPREFIX" >&2; exit 1; }
echo "prefix ready in $(seconds_since "$started") s"

step "check under Wine"
started="$(date +%s)"
wine "$win_host" check "$bundle"
echo "check took $(seconds_since "$started") s"

step "render: Windows bundle against Linux bundle"
linux_host="$linux_dir/tools/host/brindlewave-host"
if [ ! -x "$linux_host" ] || [ ! -d "$linux_dir/VST3/BrindlewaveVThree.vst3" ]; then
  cmake -S . -B "$linux_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_BUILD_GUI=OFF \
    -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$linux_dir" -j "$jobs" --target BrindlewaveVThree brindlewave-host
work="$win_dir/render-compare"
rm -rf "$work"
mkdir -p "$work"
# The demo's settings (scripts/demo.sh).
settings=(--block 512 --preroll 3 --param OffOn="SWITCH ON"
          --param Rate=0.5 --param Depth=80 --param Feedback=60
          --param RateR=0.4 --param DepthR=80 --param FeedbackR=-60)
"$linux_host" gen-signal "$work/signal.wav" --seconds 8 --rate 48000
# The Windows build's own WAV writer and reader, against libsndfile's.
wine "$win_host" gen-signal "$work/signal-windows.wav" --seconds 8 --rate 48000
"$linux_host" compare "$work/signal.wav" "$work/signal-windows.wav" --tolerance 0
"$linux_host" render "$linux_dir/VST3/BrindlewaveVThree.vst3" "$work/signal.wav" "$work/linux.wav" "${settings[@]}"
started="$(date +%s)"
wine "$win_host" render "$bundle" "$work/signal.wav" "$work/windows.wav" "${settings[@]}"
echo "render under Wine took $(seconds_since "$started") s"
"$linux_host" compare "$work/linux.wav" "$work/windows.wav" --tolerance 0
wineserver -k || true

echo
echo "Windows bundle checked: $bundle"
