# Wall time per stage for the test scripts (sourced by scripts/test.sh and scripts/test-extra.sh).
# `stage NAME` ends the stage that runs (if any) and starts NAME. Each ended stage adds a line to
# the file $STAGE_TIMES_FILE, which a script started by another inherits, so the outermost script
# prints one table of every stage when it exits, after a failure too (the failed stage marked).
# `stage_built SECONDS` counts a build's time towards the running stage, shown beside its wall time.
# The scripts leave the EXIT trap to this file.
if [ -z "${STAGE_TIMES_FILE:-}" ]; then
  STAGE_TIMES_FILE="$(mktemp)"
  export STAGE_TIMES_FILE
  stage_times_owner=1
else
  stage_times_owner=0
fi
stage_name=""
stage_started=0
stage_build_seconds=0

stage_end() {
  [ -n "$stage_name" ] || return 0
  printf '%s|%s|%s|%s\n' "$(($(date +%s) - stage_started))" "$stage_build_seconds" "${1:-}" "$stage_name" \
    >>"$STAGE_TIMES_FILE"
  stage_name=""
}

stage_built() {
  stage_build_seconds=$((stage_build_seconds + $1))
}

stage() {
  stage_end
  echo
  echo "=== $* ==="
  stage_name="$*"
  stage_started="$(date +%s)"
  stage_build_seconds=0
}

stage_times_table() {
  local total=0 built=0 seconds build mark name
  echo
  echo "Stage wall times (of which building):"
  while IFS='|' read -r seconds build mark name; do
    printf '  %5d s  %3d:%02d  %-9s %s%s\n' "$seconds" $((seconds / 60)) $((seconds % 60)) \
      "$([ "$build" -eq 0 ] || echo "($build s)")" "$name" "${mark:+  ($mark)}"
    total=$((total + seconds))
    built=$((built + build))
  done <"$STAGE_TIMES_FILE"
  printf '  %5d s  %3d:%02d  %-9s total\n' "$total" $((total / 60)) $((total % 60)) "($built s)"
}

stage_times_exit() {
  local status=$?
  if [ "$status" -ne 0 ]; then stage_end "failed, exit $status"; else stage_end; fi
  if [ "$stage_times_owner" = 1 ]; then
    stage_times_table
    rm -f "$STAGE_TIMES_FILE"
  fi
  return "$status"
}
trap stage_times_exit EXIT
