#!/usr/bin/env bash
# Runs the headless Ardour session on a bundle in a private home, so that no setting or scan cache
# of the developer's is read or written: run.sh BUNDLE WORK
set -euo pipefail
bundle="$(cd "$1" && pwd)"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
scanner=/usr/lib/ardour7/ardour-vst3-scanner

rm -rf "$work"
mkdir -p "$work/home/.vst3" "$work/config/ardour7/export" "$work/cache"
work="$(cd "$work" && pwd)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour trusts its index only when it is newer than the module, by whole seconds.
find "$HOME/.vst3" -exec touch -d '10 seconds ago' {} +
cp "$here/float-wav.preset" "$XDG_CONFIG_HOME/ardour7/export/"

# Ardour's own scanner indexes the bundle where Ardour looks for VST 3 plug-ins (~/.vst3); the
# session tools read only that index.
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -q -f "$HOME/.vst3/$(basename "$bundle")"

# Ardour 7.3's exporter races with its own teardown and aborts now and then (with or without any
# plug-in in the session); a run that died of a signal is repeated. A script error, a failed
# check or a time-out (exit 124) is not.
session() {
  local attempt status
  for attempt in 1 2 3 4 5 6; do
    status=0
    timeout 60 ardour7-lua "$here/session.lua" "$@" >"$work/ardour.log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then return 0; fi
    if [ "$status" -le 128 ]; then
      grep -v -e '^lilv_' -e 'calf.lv2' "$work/ardour.log" >&2 || true
      echo "run.sh: ardour7-lua session.lua $* failed (exit $status)" >&2
      return "$status"
    fi
    echo "run.sh: ardour7-lua session.lua $* died (exit $status, attempt $attempt); once more" >&2
  done
  echo "run.sh: ardour7-lua session.lua $* kept crashing" >&2
  return 1
}

session create "$work"
session reopen "$work"
while read -r name; do
  session render "$work" "$name"
done <"$work/cases.txt"
echo "run.sh: the Ardour session ran; results in $work"
