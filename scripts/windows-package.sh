#!/usr/bin/env bash
# Packages a cross-built Windows bundle for users:
#   1. gives it the native build's Contents/Resources (moduleinfo.json and the editor snapshots: a
#      cross-built module cannot be loaded on the build machine to write them, and they are the
#      same on every platform);
#   2. BrindlewaveVThree-<version>-win64-setup.exe, an NSIS installer (packaging/windows/installer.nsi)
#      that installs the bundle into %CommonProgramFiles%\VST3;
#   3. BrindlewaveVThree-<version>-win64.zip, the bundle folder for a manual install.
# Usage: windows-package.sh WIN_BUNDLE NATIVE_BUNDLE OUT_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 WIN_BUNDLE NATIVE_BUNDLE OUT_DIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
bundle="$(realpath "$1")"
native="$(realpath "$2")"
out="$(realpath -m "$3")"
name="$(basename "$bundle" .vst3)"

resources="$native/Contents/Resources"
[ -f "$resources/moduleinfo.json" ] || { echo "no $resources/moduleinfo.json (build the native bundle first)" >&2; exit 1; }
mkdir -p "$bundle/Contents/Resources"
rm -rf "$bundle/Contents/Resources/Snapshots"
cp "$resources/moduleinfo.json" "$bundle/Contents/Resources/"
[ -d "$resources/Snapshots" ] && cp -r "$resources/Snapshots" "$bundle/Contents/Resources/"

# Version and vendor as the module's factory reports them.
read -r version vendor < <(python3 -c '
import json, sys
info = json.load(open(sys.argv[1]))
print(info["Version"], info["Factory Info"]["Vendor"])' "$resources/moduleinfo.json")
size_kb="$(du -sk "$bundle" | cut -f1)"
mkdir -p "$out"
setup="$out/$name-$version-win64-setup.exe"
zip="$out/$name-$version-win64.zip"

makensis -V2 -INPUTCHARSET UTF8 -DBUNDLE_DIR="$bundle" -DVERSION="$version" -DVENDOR="$vendor" \
  -DSIZE_KB="$size_kb" -DOUT_FILE="$setup" "$root/packaging/windows/installer.nsi"
rm -f "$zip"
(cd "$(dirname "$bundle")" && zip -q -r -X "$zip" "$(basename "$bundle")")
echo "installer: $setup ($(du -k "$setup" | cut -f1) KiB; installs $size_kb KiB)"
echo "zip:       $zip ($(du -k "$zip" | cut -f1) KiB)"
