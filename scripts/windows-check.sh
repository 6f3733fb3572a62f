#!/usr/bin/env bash
# Builds the Windows x64 bundle (editor included) and the host tool with mingw-w64 and checks
# them under Wine:
#   1. the module exports GetPluginFactory, InitDll and ExitDll, carries the layout as the DATA
#      resource PLUGINGUI.UIDESC (language 1033) and imports only system DLLs (its C++ runtime is
#      linked in);
#   2. `check` passes on the Windows bundle;
#   3. the demo signal rendered with the demo settings through the Windows bundle gives the same
#      samples as through the Linux bundle (tolerance 0: both builds run the same SSE2 arithmetic
#      in the same order, so any difference is a fault); the same for 8, 16, 24 and 32-bit PCM
#      input files, which the two builds decode with different readers (winmm's RIFF I/O against
#      libsndfile);
#   4. the editor toolkit's Windows backend (toolkit_wine_check) and the real editor in a host
#      window driven through window messages (editor_wine_check), and a screenshot of each page
#      from the host tool's editor command, on a private Xvfb display;
#   5. the editor's four pages at two sizes drawn under Wine and on Linux, compared pixel by
#      pixel (scripts/windows-editor-pixels.sh);
#   6. the installer and the zip, and what a user meets with them (scripts/windows-install-check.sh):
#      a silent install into a fresh prefix at 144 DPI, `check` on the installed bundle, its editor
#      at 150 %, and a silent uninstall that leaves nothing behind.
# Wine runs with a private prefix made here (<win build>/wineprefix). Screenshots and renders go
# to <win build>/wine-check/.
# WIN_BUILD_DIR (default build-win) and LINUX_BUILD_DIR (default build when it exists, else
# build-native, configured here: the cross-build runs the native artwork tools) choose the build
# folders; SKIP_DEPS=1 skips the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="$(nproc)"
win_dir="$(realpath -m "${WIN_BUILD_DIR:-build-win}")"
# The native build: the given one, else the main build when there is one, else a folder of its own
# (so a later test run never meets a main build configured without its tests).
if [ -n "${LINUX_BUILD_DIR:-}" ]; then
  linux_dir="$(realpath -m "$LINUX_BUILD_DIR")"
elif [ -f build/CMakeCache.txt ]; then
  linux_dir="$root/build"
else
  linux_dir="$root/build-native"
fi
out="$win_dir/wine-check"

step() { echo; echo "--- $* ---"; }
seconds_since() { echo $(($(date +%s) - $1)); }
started_all="$(date +%s)"

[ "${SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh

step "native tools and the Linux reference bundle"
if [ ! -f "$linux_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_BUILD_TESTS=OFF \
    -DBRINDLE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$linux_dir" -j "$jobs" --target artwork_generator uidesc_embedder BrindlewaveVThree brindlewave-host \
  BrindlewaveVThree_moduleinfo
linux_host="$linux_dir/tools/host/brindlewave-host"
tools="$linux_dir/project_source/resources"

step "cross-build (mingw-w64)"
cmake -S . -B "$win_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCH=OFF \
  -DBRINDLE_ARTWORK_GENERATOR="$tools/artwork_generator" -DBRINDLE_UIDESC_EMBEDDER="$tools/uidesc_embedder" \
  >/dev/null
cmake --build "$win_dir" -j "$jobs" --target BrindlewaveVThree brindlewave-host toolkit_wine_check \
  editor_wine_check

bundle="$win_dir/VST3/BrindlewaveVThree.vst3"
module="$bundle/Contents/x86_64-win/BrindlewaveVThree.vst3"
win_host="$win_dir/tools/host/brindlewave-host.exe"

step "exports, resource and imports"
headers="$(x86_64-w64-mingw32-objdump -p "$module")"
exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers")"
for symbol in GetPluginFactory InitDll ExitDll; do
  grep -q "\b$symbol\b" <<<"$exports" || { echo "the Windows module does not export $symbol" >&2; exit 1; }
done
# The resource directory: type DATA, name PLUGINGUI.UIDESC, language 0x409 (1033).
resources="$(sed -n '/The .rsrc Resource Directory section/,/^$/p' <<<"$headers")"
if ! grep -q ': DATA,' <<<"$resources" || ! grep -q ': PLUGINGUI.UIDESC,' <<<"$resources" ||
   ! grep -q 'ID: 0x000409' <<<"$resources"; then
  echo "the Windows module lacks the DATA resource PLUGINGUI.UIDESC (language 1033):" >&2
  echo "$resources" >&2
  exit 1
fi
# Every DLL the module or the host tool loads must come with Windows itself.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|msvcrt|d2d1|dwrite|windowscodecs|crypt32|shlwapi|uxtheme|dwmapi|version)\.dll$'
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
started="$(date +%s)"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  DISPLAY="" wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot did not create $WINEPREFIX" >&2; exit 1; }
# Tahoma, the face the editor's text is drawn in on Windows.
bash scripts/wine-fonts.sh
echo "prefix ready in $(seconds_since "$started") s"
rm -rf "$out"
mkdir -p "$out"

step "check under Wine (no display: the editor part is skipped here and runs below)"
started="$(date +%s)"
DISPLAY="" wine "$win_host" check "$bundle"
echo "check took $(seconds_since "$started") s"

step "render: Windows bundle against Linux bundle"
# The demo's settings (scripts/demo.sh).
settings=(--block 512 --preroll 3 --param OffOn="SWITCH ON"
          --param Rate=0.5 --param Depth=80 --param Feedback=60
          --param RateR=0.4 --param DepthR=80 --param FeedbackR=-60)
"$linux_host" gen-signal "$out/signal.wav" --seconds 8 --rate 48000
# The Windows build's own WAV writer and reader, against libsndfile's.
DISPLAY="" wine "$win_host" gen-signal "$out/signal-windows.wav" --seconds 8 --rate 48000
"$linux_host" compare "$out/signal.wav" "$out/signal-windows.wav" --tolerance 0
"$linux_host" render "$linux_dir/VST3/BrindlewaveVThree.vst3" "$out/signal.wav" "$out/linux.wav" "${settings[@]}"
started="$(date +%s)"
DISPLAY="" wine "$win_host" render "$bundle" "$out/signal.wav" "$out/windows.wav" "${settings[@]}"
echo "render under Wine took $(seconds_since "$started") s"
"$linux_host" compare "$out/linux.wav" "$out/windows.wav" --tolerance 0

step "integer WAV input: the Windows reader against libsndfile"
# 8, 16, 24 and 32-bit PCM files (Python's wave module) with the extreme values and a sweep;
# rendered through both bundles, the results must match sample for sample.
python3 - "$out" <<'PY'
import math, sys, wave
for width in (1, 2, 3, 4):
    top = (1 << (8 * width - 1)) - 1
    values = [-top - 1, top, 0, -1, 1]
    values += [int(top * math.sin(0.003 * n * n / 100.0)) for n in range(4800)]
    frames = bytearray()
    for v in values:
        for side in (v, -v - 1):
            if width == 1:
                frames += bytes([side + 128])
            else:
                frames += side.to_bytes(width, "little", signed=True)
    with wave.open(f"{sys.argv[1]}/pcm{8 * width}.wav", "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(width)
        f.setframerate(48000)
        f.writeframes(bytes(frames))
PY
for bits in 8 16 24 32; do
  "$linux_host" render "$linux_dir/VST3/BrindlewaveVThree.vst3" "$out/pcm$bits.wav" "$out/pcm$bits-linux.wav" \
    "${settings[@]}" >/dev/null
  DISPLAY="" wine "$win_host" render "$bundle" "$out/pcm$bits.wav" "$out/pcm$bits-windows.wav" "${settings[@]}" >/dev/null
  echo "$bits-bit PCM:"
  "$linux_host" compare "$out/pcm$bits-linux.wav" "$out/pcm$bits-windows.wav" --tolerance 0
done

step "editor under Wine (private Xvfb display)"
started="$(date +%s)"
wine_out="$(winepath -w "$out")"
# Wine's desktop process outlives a run for a moment; one started without a display would serve
# the windowed programs too, so the prefix's server is ended first.
wineserver -k || true
wineserver -w
# One display and one Wine session for every windowed step; the last command ends the server.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -euo pipefail -c '
  win_dir="$1" bundle="$2" win_host="$3" wine_out="$4"
  wine "$win_host" check "$bundle" | grep -E "FAIL|editor|passed"
  wine "$win_dir/tests/wine/toolkit_wine_check.exe" "$win_dir/layout/PluginGUI.uidesc" "$wine_out"
  wine "$win_dir/tests/wine/editor_wine_check.exe" "$bundle" "$wine_out"
  for page in 0 1 2 3; do
    wine "$win_host" editor "$bundle" --page "$page" --screenshot "$wine_out\\page$page.png"
  done
  wineserver -k || true
' editor-checks "$win_dir" "$bundle" "$win_host" "$wine_out"
for page in 0 1 2 3; do
  [ -s "$out/page$page.png" ] || { echo "no screenshot of page $page" >&2; exit 1; }
done
echo "editor checks took $(seconds_since "$started") s; screenshots in $out"

step "editor pixels: the Windows drawing against the Linux drawing"
bash scripts/windows-editor-pixels.sh "$win_dir" "$linux_dir" "$out"
step "installer, zip and a user's install under Wine"
bash scripts/windows-install-check.sh "$win_dir" "$linux_dir/VST3/BrindlewaveVThree.vst3" "$WINEPREFIX" \
  "$out/install"

echo
echo "Windows bundle checked in $(seconds_since "$started_all") s: $bundle"
