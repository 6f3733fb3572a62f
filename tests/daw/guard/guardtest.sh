#!/usr/bin/env bash
# The crash guard of the DAW stages (../crashguard.sh) on a probe process: guardtest.sh PROBE OURS WORK
set -uo pipefail
probe="$1"
ours="$2"
work="$3"
source "$(dirname "$0")/../crashguard.sh"
rm -rf "$work"
mkdir -p "$work"
failures=0
expect() {
  local what="$1" want="$2" got="$3"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: expected $want, got $got"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

crashguard_init "$work/logs" "$ours"
export CRASHGUARD_ATTEMPTS=3 CRASHGUARD_TIMEOUT=120

status=0; crashguard_retry ok -- "$probe" ok || status=$?
expect "a clean run passes" 0 "$status"
status=0; crashguard_retry fails -- "$probe" fails || status=$?
expect "an exit code is returned, not retried" "3 1" "$status $(ls "$work"/logs/fails.*.log | wc -l)"
status=0; crashguard_retry once -- "$probe" once "$work/marker" || status=$?
expect "a foreign death is retried and the next attempt passes" 0 "$status"
expect "both attempts keep their logs, the death its backtrace" "2 1" \
  "$(ls "$work"/logs/once.*.log | wc -l) $(ls "$work"/logs/once.*.backtrace | wc -l)"
status=0; crashguard_retry foreign -- "$probe" foreign || status=$?
expect "foreign deaths stop after the attempts" "1 3" "$status $(ls "$work"/logs/foreign.*.backtrace | wc -l)"
status=0; crashguard_retry ours -- "$probe" ours-waiting || status=$?
expect "a death with our code on another thread's stack fails at once" "70 1" \
  "$status $(ls "$work"/logs/ours.*.log | wc -l)"
grep -q "sleepInOurs" "$work/logs/ours.1.backtrace"
expect "the backtrace shows every thread" 0 "$?"

report="$(crashguard_report)"
echo "$report"
expect "the report counts runs and deaths" 1 "$(grep -c '^crashguard: 8 runs, 5 died of a signal' <<<"$report")"
expect "the report names each death" 5 "$(grep -c 'attempt [0-9]*: \(foreign\|ours\) signal 6' <<<"$report")"
[ "$failures" -eq 0 ]
