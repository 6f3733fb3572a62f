#!/usr/bin/env bash
# The performance table of docs/development.md, measured on this machine: the process call in ns per frame and
# against the peer flanger at 64 and 512 frames (bench/compare-peer.sh), the heap per prepared
# instance (instance_memory), the editor's opening time and its CPU time while open (editor_bench).
# Prints the table; with --write it also replaces the table in docs/development.md (between its
# "performance-table" markers). Builds what it runs in BUILD_DIR (default build).
#
#   ROUNDS (compare-peer rounds, default 5)   MIN_TIME (Google Benchmark seconds per run, default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
write=0
case "${1:-}" in
  --write) write=1 ;;
  "") ;;
  *) echo "usage: bash bench/readme-table.sh [--write]" >&2; exit 2 ;;
esac

[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target process_bench instance_memory editor_bench -j "$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
BUILD_DIR="$build_dir" ROUNDS="${ROUNDS:-5}" MIN_TIME="${MIN_TIME:-1}" BLOCKS="512 64" \
  bash bench/compare-peer.sh >"$work/peer.txt"
"$build_dir/bench/host/instance_memory" >"$work/memory.txt"
"$build_dir/bench/editor/editor_bench" --benchmark_min_time="${MIN_TIME:-1}" --benchmark_repetitions=3 \
  --benchmark_filter='CreateAttachToFirstPaint|Second' \
  --benchmark_out="$work/editor.json" --benchmark_out_format=json >/dev/null 2>"$work/editor.log" ||
  { cat "$work/editor.log" >&2; exit 1; }

python3 - "$work" "$write" <<'PY'
import json, re, sys

work, write = sys.argv[1], sys.argv[2] == "1"
peer = {}
for line in open(f"{work}/peer.txt"):
    m = re.match(r"block\s+(\d+): peer\s+([\d.]+) ns/frame\s+ours\s+([\d.]+) ns/frame\s+ratio ours/peer ([\d.]+)", line)
    if m:
        peer[int(m.group(1))] = (float(m.group(3)), float(m.group(4)))
memory = {}
for line in open(f"{work}/memory.txt"):
    m = re.match(r"\s*(\d+) Hz\s+(\d+) bytes\s+([\d.]+) MiB", line)
    if m:
        memory[int(m.group(1))] = float(m.group(3))
runs = [b for b in json.load(open(f"{work}/editor.json"))["benchmarks"] if b.get("run_type") == "iteration"]

def fastest(name, key):
    values = [b[key] for b in runs if b["run_name"].endswith(name)]
    return min(values)

first = fastest("CreateAttachToFirstPaint", "cpu_time")
later = fastest("CreateAttachToFirstPaintWhileAnotherIsOpen", "cpu_time")
rest = fastest("SecondAtRest", "core_percent")
automated = fastest("SecondUnderAutomation", "core_percent")

rows = [
    ("Process call, blocks of 512 frames", f"{peer[512][0]:.1f} ns per frame, {peer[512][1]:.2f} × the peer"),
    ("Process call, blocks of 64 frames", f"{peer[64][0]:.1f} ns per frame, {peer[64][1]:.2f} × the peer"),
    ("Heap per prepared instance",
     " / ".join(f"{memory[r]:.2f}" for r in sorted(memory)) + " MiB at "
     + " / ".join(f"{r / 1000:g}" for r in sorted(memory)) + " kHz"),
    ("Opening the editor (create, attach, first paint)",
     f"{first:.1f} ms CPU the first time, {later:.1f} ms while another editor is open"),
    ("An open editor at rest", f"{rest:.4f} % of one core"),
    ("An open editor, every parameter automated", f"{automated:.2f} % of one core"),
]
table = ["| Figure | Measured |", "|---|---|"] + [f"| {a} | {b} |" for a, b in rows]
text = "\n".join(table)
print(text)
if write:
    readme = open("docs/development.md").read()
    begin, end = "<!-- performance-table: begin -->", "<!-- performance-table: end -->"
    if begin not in readme or end not in readme:
        sys.exit("docs/development.md has no performance-table markers")
    head, rest_of = readme.split(begin, 1)
    _, tail = rest_of.split(end, 1)
    open("docs/development.md", "w").write(f"{head}{begin}\n{text}\n{end}{tail}")
PY
