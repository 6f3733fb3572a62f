#!/usr/bin/env bash
# The Windows editor against the Linux editor, pixel by pixel (called by scripts/windows-check.sh
# once both builds and the Wine prefix exist):
#   WIN_DIR LINUX_DIR OUT_DIR; WINEPREFIX set.
# editor_pages_render.exe draws the four pages at "Scale GUI" Normal and Large under Wine
# (Direct2D on a WIC bitmap), in one process; editor_pixel_compare draws the same pages with
# cairo, in one process, and holds each pair against its rule (printed with the result). Each
# page's pictures side by side, and a difference image for a page that fails, stay in
# OUT_DIR/editor-pixels/.
set -euo pipefail
cd "$(dirname "$0")/.."
win_dir="$1" linux_dir="$2" out="$3/editor-pixels"
seconds_since() { echo $(($(date +%s) - $1)); }

# Direct2D's arc segments are not drawn faithfully everywhere (Wine draws straight lines); the
# toolkit builds arcs from Bezier curves and must not bring them back.
if grep -rn "AddArc\|ArcSegment" project_source/guitoolkit/src/platform/win; then
  echo "the Windows drawing code uses Direct2D arc segments" >&2
  exit 1
fi

cmake --build "$linux_dir" --target editor_pixel_compare >/dev/null
cmake --build "$win_dir" --target editor_pages_render >/dev/null
rm -rf "$out"
mkdir -p "$out/windows"

started="$(date +%s)"
# Direct2D under Wine renders through its Direct3D layer, which needs a display even offscreen.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -euo pipefail -c '
  wine "$1" "$(winepath -w "$2")"
  wineserver -k || true
' pages "$win_dir/tests/editorpixels/editor_pages_render.exe" "$out/windows" >/dev/null
echo "8 pages drawn under Wine in $(seconds_since "$started") s"

started="$(date +%s)"
"$linux_dir/tests/editorpixels/editor_pixel_compare" "$out/windows" "$out"
echo "8 pages drawn with cairo and compared in $(seconds_since "$started") s; pictures in $out"
