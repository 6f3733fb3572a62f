#!/usr/bin/env bash
# The demo: installs what is missing, builds and installs the plug-in into ~/.vst3 and ~/.lv2, makes a
# test signal, renders it through the INSTALLED VST 3 bundle with the flanger on, and draws
# spectrograms of the signal before and after, and both side by side (compare.png). Then the same
# settings through the installed LV2 bundle (lv2apply), checked against the VST 3 bundle sample for
# sample.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build_dir="${BUILD_DIR:-build}"
out_dir="${DEMO_DIR:-$root/out/demo}"

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DBRINDLE_INSTALL_USER=ON >/dev/null
cmake --build "$build_dir" --target BrindlewaveVThree BrindlewaveVThree_lv2 brindlewave-host -j "$(nproc)"
cmake --install "$build_dir" >/dev/null

bundle="$HOME/.vst3/BrindlewaveVThree.vst3"
host="$build_dir/tools/host/brindlewave-host"
[ -d "$bundle" ] || { echo "demo: the bundle was not installed to $bundle" >&2; exit 1; }
lv2_bundle="$HOME/.lv2/BrindlewaveVThree.lv2"
[ -d "$lv2_bundle" ] || { echo "demo: the LV2 bundle was not installed to $lv2_bundle" >&2; exit 1; }
echo "Installed the plug-in: $bundle and $lv2_bundle"

mkdir -p "$out_dir"
"$host" gen-signal "$out_dir/signal.wav" --seconds 8 --rate 48000
# The plug-in takes parameter changes with its refresh every fourth block; three silent blocks
# first let the file start with these settings.
"$host" render "$bundle" "$out_dir/signal.wav" "$out_dir/flanged.wav" --block 512 --preroll 3 \
  --param OffOn="SWITCH ON" \
  --param Rate=0.5 --param Depth=80 --param Feedback=60 \
  --param RateR=0.4 --param DepthR=80 --param FeedbackR=-60
"$host" spectrogram "$out_dir/signal.wav" "$out_dir/signal.png" --width 900 \
  --title "signal.wav: the dry demo signal (left channel)"
"$host" spectrogram "$out_dir/flanged.wav" "$out_dir/flanged.png" --width 900 \
  --title "flanged.wav: Rate 0.5 Hz, Depth 80 %, Feedback 60 % (left channel)"
convert "$out_dir/signal.png" "$out_dir/flanged.png" +append "$out_dir/compare.png"

# The same settings through the installed LV2 bundle. lv2apply runs the plug-in one frame at a time,
# so the VST 3 render it is checked against takes blocks of one frame too.
LV2_PATH="$HOME/.lv2" lv2apply -i "$out_dir/signal.wav" -o "$out_dir/flanged-lv2.wav" \
  -c off_on 1 -c rate 0.5 -c depth 80 -c feedback 60 -c rate_r 0.4 -c depth_r 80 -c feedback_r -60 \
  https://www.velgrave-audio.com/plugins/BrindlewaveVThree
"$host" render "$bundle" "$out_dir/signal.wav" "$out_dir/flanged-vst3-block1.wav" --block 1 \
  --param OffOn="SWITCH ON" \
  --param Rate=0.5 --param Depth=80 --param Feedback=60 \
  --param RateR=0.4 --param DepthR=80 --param FeedbackR=-60 >/dev/null
"$host" compare "$out_dir/flanged-vst3-block1.wav" "$out_dir/flanged-lv2.wav" --tolerance 0 >/dev/null

echo
echo "Rendered through the installed bundle: $out_dir/flanged.wav"
echo "The same through the LV2 bundle:       $out_dir/flanged-lv2.wav (equal to the VST 3 render)"
echo "Spectrogram of the result:             $out_dir/flanged.png"
echo "Spectrogram of the dry signal:         $out_dir/signal.png"
echo "Both side by side:                     $out_dir/compare.png"
