#!/usr/bin/env bash
# docs/presets.png: the demo signal through every preset of the bundle's factory program list, one
# spectrogram (left channel) per preset titled with its name, in a grid.
# Usage: presets-picture.sh [BUILD_DIR] [OUT.png]   (defaults: build, docs/presets.png)
# Needs the built bundle and host tool (cmake --build BUILD_DIR --target BrindlewaveVThree brindlewave-host)
# and imagemagick's montage.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
out="$(realpath -m "${2:-$root/docs/presets.png}")"
host="$build/tools/host/brindlewave-host"
bundle="$build/VST3/BrindlewaveVThree.vst3"
[ -x "$host" ] && [ -d "$bundle" ] || { echo "build the bundle and brindlewave-host in $build first" >&2; exit 1; }
command -v montage >/dev/null || { echo "montage (imagemagick) is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$host" gen-signal "$work/signal.wav" --seconds 8 --rate 48000

# The program names as the host sees them, in list order.
mapfile -t names < <("$host" info "$bundle" | sed -n 's/^programList\[0\]\.program\[[0-9]*\]: //p')
[ "${#names[@]}" -gt 1 ] || { echo "the bundle lists no factory programs" >&2; exit 1; }
pictures=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  printf -v file '%s/%02d' "$work" "$i"
  "$host" render "$bundle" "$work/signal.wav" "$file.wav" --param "MyPresets=$name" --preroll 3 >/dev/null
  "$host" spectrogram "$file.wav" "$file.png" --width 480 --height 240 --title "$name" >/dev/null
  pictures+=("$file.png")
done
mkdir -p "$(dirname "$out")"
# 64 colours: noise spectrograms do not compress, and the picture reads the same.
montage "${pictures[@]}" -tile 4x -geometry +6+6 -background white -colors 64 "PNG8:$out"
echo "$out: ${#names[@]} presets"
