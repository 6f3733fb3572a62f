#!/usr/bin/env bash
# Runs shell command lines side by side, PARALLEL_JOBS (default: the cores) at a time:
#   bash scripts/run-parallel.sh 'COMMAND 1' 'COMMAND 2' ...
# The test stages use it for test programs that each keep one core busy. Each command's output is
# kept and printed whole, in the order given, once it has ended; the script fails when any command
# failed and names them. Commands run in the caller's environment (an X display given to it reaches
# them all).
set -uo pipefail
jobs="${PARALLEL_JOBS:-$(nproc)}"
[ "$jobs" -ge 1 ] || jobs=1
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
commands=("$@")
failed=()
started=0
reported=0

# Prints the outputs of the commands that ended, in order, up to the first still running.
report() {
  local status
  while [ "$reported" -lt "$started" ] && [ -f "$logs/$reported.status" ]; do
    status="$(cat "$logs/$reported.status")"
    echo "--- ${commands[$reported]}"
    cat "$logs/$reported.log"
    if [ "$status" -ne 0 ]; then
      echo "--- failed with exit $status: ${commands[$reported]}"
      failed+=("${commands[$reported]}")
    fi
    reported=$((reported + 1))
  done
}

running() {
  local i count=0
  for ((i = reported; i < started; i++)); do
    [ -f "$logs/$i.status" ] || count=$((count + 1))
  done
  echo "$count"
}

while [ "$reported" -lt "${#commands[@]}" ]; do
  if [ "$started" -lt "${#commands[@]}" ] && [ "$(running)" -lt "$jobs" ]; then
    i="$started"
    (
      status=0
      bash -c "${commands[$i]}" >"$logs/$i.log" 2>&1 || status=$?
      echo "$status" >"$logs/$i.tmp" && mv "$logs/$i.tmp" "$logs/$i.status"
    ) &
    started=$((started + 1))
    continue
  fi
  report
  sleep 0.2
done
wait
if [ "${#failed[@]}" -gt 0 ]; then
  echo "${#failed[@]} of ${#commands[@]} commands failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
