#!/usr/bin/env bash
# Peer comparison: our bundle's process call against Calf Flanger (Debian calf-plugins) on the same
# machine in the same run, stereo at 48 kHz, effect on, at each block size. Then both as LV2 plug-ins
# in one harness (bench/lv2/lv2_harness: lilv, ports set as given, CPU time of the processing loop,
# the two alternating, the fastest round of each): the same-harness ratio ours / Calf. Installs the peer and
# its benchmark host (lilv-utils' lv2bench) with apt-get, builds process_bench if it is missing,
# then runs the peer and ours alternately for several rounds and prints each round, the medians and
# the ratio ours / peer.
#
# Both sides are compared by CPU time per frame, which other load on the machine disturbs far less
# than wall-clock time: ours from Google Benchmark's CPU time, the peer's from the CPU time of the
# lv2bench process over FRAMES frames minus that of a run over one block (loading and
# instantiating). Wall-clock figures (lv2bench's own timing, Google Benchmark's real time) are
# printed beside them.
#
#   ROUNDS (default 5)   BLOCKS (default "512 64")   FRAMES (default 2880000, 60 s of audio)
#   BUILD_DIR (default build)   MIN_TIME (Google Benchmark seconds per run, default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
rounds="${ROUNDS:-5}"
blocks="${BLOCKS:-512 64}"
frames="${FRAMES:-2880000}"
min_time="${MIN_TIME:-1}"

peer_packages=(calf-plugins lilv-utils python3)
missing=()
for p in "${peer_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

peer_uri="$(lv2ls | grep -i -m1 'calf.*/Flanger$' || true)"
[ -n "$peer_uri" ] || { echo "compare-peer: Calf Flanger is not among the installed LV2 plug-ins" >&2; exit 1; }

ours="$build_dir/bench/host/process_bench"
harness="$build_dir/bench/lv2/lv2_harness"
if [ ! -x "$ours" ] || [ ! -x "$harness" ] || [ ! -f "$build_dir/LV2/BrindlewaveVThree.lv2/manifest.ttl" ]; then
  [ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build_dir" --target process_bench lv2_harness BrindlewaveVThree_lv2 -j "$(nproc)"
fi

python3 - "$peer_uri" "$ours" "$rounds" "$frames" "$min_time" $blocks <<'PY'
import json, resource, statistics, subprocess, sys, tempfile

peer_uri, ours, rounds, frames, min_time = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
blocks = [int(b) for b in sys.argv[6:]]

def run(cmd):
    """Runs cmd; returns its stdout and the CPU seconds (user + system) it took."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return out, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

def peer(block):
    """Calf Flanger through lv2bench: CPU and wall-clock ns per frame."""
    out, cpu = run(["lv2bench", "-b", str(block), "-n", str(frames), peer_uri])
    _, setup = run(["lv2bench", "-b", str(block), "-n", str(block), peer_uri])
    wall = float(out.split()[0])  # lv2bench prints the seconds its processing loop took
    return (cpu - setup) / (frames - block) * 1e9, wall / frames * 1e9

def our(block):
    """Our bundle's process call: CPU and wall-clock ns per frame."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        run([ours, f"--benchmark_filter=^processEffectOn/{block}$", f"--benchmark_min_time={min_time}",
             f"--benchmark_out={report.name}", "--benchmark_out_format=json"])
        result = json.load(open(report.name))["benchmarks"][0]
    assert result["time_unit"] == "ns"
    return result["cpu_time"] / block, result["real_time"] / block

print(f"peer: {peer_uri} (lv2bench, {frames} frames); ours: {ours}")
print("stereo, 48 kHz, effect on; ns per frame, CPU time (wall-clock time in brackets)\n")
results = {b: {"peer": [], "ours": []} for b in blocks}
for r in range(1, rounds + 1):
    for block in blocks:
        # Alternate who goes first, so a change in the machine's load does not favour one side.
        order = [("peer", peer), ("ours", our)] if r % 2 else [("ours", our), ("peer", peer)]
        measured = {}
        for name, measure in order:
            measured[name] = measure(block)
            results[block][name].append(measured[name])
        p, o = measured["peer"], measured["ours"]
        print(f"round {r} block {block:5d}: peer {p[0]:7.2f} ({p[1]:7.2f})   ours {o[0]:7.2f} ({o[1]:7.2f})"
              f"   ratio {o[0] / p[0]:.3f}")

print(f"\nmedians of {rounds} rounds:")
for block in blocks:
    peer_cpu = statistics.median(x[0] for x in results[block]["peer"])
    ours_cpu = statistics.median(x[0] for x in results[block]["ours"])
    peer_wall = statistics.median(x[1] for x in results[block]["peer"])
    ours_wall = statistics.median(x[1] for x in results[block]["ours"])
    print(f"block {block:5d}: peer {peer_cpu:7.2f} ns/frame   ours {ours_cpu:7.2f} ns/frame   "
          f"ratio ours/peer {ours_cpu / peer_cpu:.3f}   (wall clock: {peer_wall:.2f} / {ours_wall:.2f}, "
          f"ratio {ours_wall / peer_wall:.3f})")
PY

# The same harness for both LV2 plug-ins, effect on: ours with the demo's settings, Calf at its
# defaults with its switch on.
echo
echo "LV2, one harness (lilv), effect on: ours with the demo settings, Calf Flanger at its defaults"
for block in $blocks; do
  LV2_PATH="$(cd "$build_dir" && pwd)/LV2:${LV2_PATH:-/usr/lib/lv2:/usr/local/lib/lv2}" "$harness" --block "$block" \
    --frames "$frames" --rounds "$rounds" \
    --plugin https://www.velgrave-audio.com/plugins/BrindlewaveVThree -c off_on 1 -c rate 0.5 -c depth 80 \
      -c feedback 60 -c rate_r 0.4 -c depth_r 80 -c feedback_r -60 \
    --plugin "$peer_uri" -c on 1 | sed -e "s|ratio first / plug-in 2|same-harness ratio ours / peer|"
done
