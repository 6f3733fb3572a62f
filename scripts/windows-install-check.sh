#!/usr/bin/env bash
# What a Windows user meets, under Wine (run by scripts/windows-check.sh after the cross-build):
#   1. the installer and the zip are made (scripts/windows-package.sh);
#   2. in a fresh Wine prefix, at 144 DPI (Wine's LogPixels, a display at 150 %), the installer runs
#      silently (/S), the installed bundle passes `check`, the uninstaller is registered with the
#      vendor, version and size;
#   3. the installed editor opens on the 150 % display at 1112 x 1050 and draws (screenshot);
#   4. the silent uninstaller leaves neither files nor the registry key behind.
# Usage: windows-install-check.sh WIN_BUILD_DIR NATIVE_BUNDLE BASE_PREFIX OUT_DIR
# BASE_PREFIX is a booted Wine prefix with nothing of ours installed; it is copied, not changed.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 WIN_BUILD_DIR NATIVE_BUNDLE BASE_PREFIX OUT_DIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
win_dir="$(realpath "$1")"
native_bundle="$(realpath "$2")"
base_prefix="$(realpath "$3")"
out="$(realpath -m "$4")"
bundle="$win_dir/VST3/BrindlewaveVThree.vst3"
win_host="$win_dir/tools/host/brindlewave-host.exe"
seconds_since() { echo $(($(date +%s) - $1)); }
fail() { echo "FAIL $*" >&2; exit 1; }
pass() { echo "PASS $*"; }
mkdir -p "$out"

started="$(date +%s)"
bash "$root/scripts/windows-package.sh" "$bundle" "$native_bundle" "$win_dir/package"
setup="$(ls "$win_dir"/package/BrindlewaveVThree-*-win64-setup.exe)"
echo "packages made in $(seconds_since "$started") s"

started="$(date +%s)"
export WINEPREFIX="$win_dir/wineprefix-install" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
cp -a "$base_prefix" "$WINEPREFIX"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\BrindlewaveVThree'
common="$WINEPREFIX/drive_c/Program Files/Common Files/VST3"
installed="$common/BrindlewaveVThree.vst3"
uninstaller="$WINEPREFIX/drive_c/Program Files/BrindlewaveVThree/Uninstall.exe"
[ ! -e "$installed" ] || fail "the fresh prefix already holds the bundle"
# 144 DPI: Wine's own setting (winecfg's "Screen resolution").
DISPLAY="" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
DISPLAY="" wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null

DISPLAY="" wine "$setup" /S
wineserver -w
[ -f "$installed/Contents/x86_64-win/BrindlewaveVThree.vst3" ] || fail "the installer did not install the module"
diff -r "$bundle" "$installed" >/dev/null || fail "the installed bundle differs from the built one"
pass "the silent installer put the bundle into %CommonProgramFiles%\\VST3"
[ -f "$uninstaller" ] || fail "no uninstaller"
registry="$(DISPLAY="" wine reg query "$uninstall_key" /reg:64 | tr -d '\r')"
vendor="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["Factory Info"]["Vendor"])' \
  "$bundle/Contents/Resources/moduleinfo.json")"
for entry in "DisplayVersion.*1\.0\.0" "Publisher.*$vendor" "EstimatedSize.*0x" "UninstallString.*Uninstall.exe" \
             "QuietUninstallString.*/S"; do
  grep -qE "$entry" <<<"$registry" || fail "Add/Remove Programs entry lacks $entry: $registry"
done
pass "Add/Remove Programs lists it with vendor, version and size"
installed_win='C:\Program Files\Common Files\VST3\BrindlewaveVThree.vst3'
DISPLAY="" wine "$win_host" check "$installed_win" | grep -E "FAIL|passed"
pass "the installed bundle passes check"

# The editor on a 150 % display, in a per-monitor DPI aware host window, on a screen it fits.
wine_out="$(winepath -w "$out")"
wineserver -k || true
wineserver -w
xvfb-run -a -s "-screen 0 1600x1400x24 -noreset" bash -euo pipefail -c '
  wine "$1" editor "$2" --screenshot "$3\\editor-144dpi.png" > "$4/editor-144dpi.txt"
  wineserver -k || true
' editor-144dpi "$win_host" "$installed_win" "$wine_out" "$out"
cat "$out/editor-144dpi.txt"
grep -q "^editor: 1112 x 1050 pixels" "$out/editor-144dpi.txt" || fail "the editor did not open at 1112 x 1050 at 144 DPI"
python3 - "$out/editor-144dpi.png" <<'PY' || fail "the editor at 144 DPI drew nothing"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (1112, 1050), (width, height)
# Many distinct byte values in the compressed pixel data: a drawn editor, not a blank window.
idat, pos = b"", 8
while pos + 8 <= len(data):
    length, kind = struct.unpack(">I", data[pos:pos + 4])[0], data[pos + 4:pos + 8]
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
assert len(set(zlib.decompress(idat))) > 64
PY
pass "at 144 DPI the editor opens at 1112 x 1050 and draws ($out/editor-144dpi.png)"

DISPLAY="" wine "$uninstaller" /S
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $installed"
[ ! -e "$(dirname "$uninstaller")" ] || fail "the uninstaller left $(dirname "$uninstaller")"
if DISPLAY="" wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; then
  fail "the uninstaller left the registry key $uninstall_key"
fi
pass "the silent uninstaller leaves no file and no registry key"
wineserver -k || true
echo "install checks took $(seconds_since "$started") s"
