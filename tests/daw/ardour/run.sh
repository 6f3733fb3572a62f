#!/usr/bin/env bash
# Runs the headless Ardour session on a VST 3 or an LV2 bundle in a private home, so that no setting
# or scan cache of the developer's is read or written: run.sh BUNDLE WORK
set -euo pipefail
bundle="$(cd "$1" && pwd)"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/home.sh"
source "$here/../crashguard.sh"

ardour_private_home "$bundle" "$work"
work="$ARDOUR_WORK"

# Ardour 7.3's exporter races with its own teardown and aborts now and then, with or without any
# plug-in in the session (README: the measured rate). Such a death is repeated, but only when no
# thread of the dead process has a frame in our bundle; a crash with our code on a stack fails the
# stage at once. A script error, a failed check or a time-out is never repeated.
crashguard_init "$work/logs" "$ARDOUR_BUNDLE"
trap 'crashguard_report | tee "$work/logs/summary.txt"' EXIT

session() {
  local status=0
  crashguard_retry "$(IFS=-; echo "$*")" -- ardour7-lua "$here/session.lua" "$1" "$work" "${@:2}" || status=$?
  if [ "$status" -ne 0 ]; then
    grep -v -e '^lilv_' -e 'calf.lv2' "$CRASHGUARD_LAST_LOG" >&2 || true
    echo "run.sh: ardour7-lua session.lua $* failed (exit $status; log $CRASHGUARD_LAST_LOG)" >&2
    return "$status"
  fi
}

session create
session reopen
while read -r name; do
  session render "$name"
done <"$work/cases.txt"
echo "run.sh: the Ardour session ran; results in $work"
