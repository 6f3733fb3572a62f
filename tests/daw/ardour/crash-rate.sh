#!/usr/bin/env bash
# Measures how often Ardour's session process dies after an export, without a plug-in and with ours,
# runs interleaved so both sides meet the same machine load: crash-rate.sh BUNDLE WORK [RUNS]
# (RUNS per side, default 20). Each death's backtrace of all threads is kept in WORK/logs.
set -euo pipefail
bundle="$(cd "$1" && pwd)"
runs="${3:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/home.sh"
source "$here/../crashguard.sh"

ardour_private_home "$bundle" "$2"
work="$ARDOUR_WORK"
crashguard_init "$work/logs" "$ARDOUR_BUNDLE"
crashguard_retry create-ours -- ardour7-lua "$here/session.lua" create "$work/ours"
crashguard_retry create-bare -- ardour7-lua "$here/session.lua" create "$work/bare" bare

declare -A deaths=([bare]=0 [ours]=0) failures=([bare]=0 [ours]=0) ourFrames=([bare]=0 [ours]=0)
for ((run = 1; run <= runs; run++)); do
  for side in bare ours; do
    if [ "$side" = bare ]; then
      command=(ardour7-lua "$here/session.lua" export "$work/bare" "run$run")
    else
      command=(ardour7-lua "$here/session.lua" render "$work/ours" on)
    fi
    status=0
    crashguard_run "$side" -- "${command[@]}" || status=$?
    if [ "$status" -gt 128 ] && [ "$status" -ne 124 ]; then
      deaths[$side]=$((deaths[$side] + 1))
      [[ "$CRASHGUARD_LAST_VERDICT" == foreign* ]] || ourFrames[$side]=$((ourFrames[$side] + 1))
    elif [ "$status" -ne 0 ]; then
      failures[$side]=$((failures[$side] + 1))
    fi
  done
  echo "crash-rate.sh: $run of $runs: no plug-in ${deaths[bare]} died, ours ${deaths[ours]} died"
done
crashguard_report
echo "crash-rate.sh: export without a plug-in: ${deaths[bare]} of $runs runs died (${failures[bare]} other failures)"
echo "crash-rate.sh: export with $(basename "$bundle"), effect on: ${deaths[ours]} of $runs runs died," \
  "${ourFrames[ours]} of them with a frame of ours on a stack (${failures[ours]} other failures)"
