# Runs a DAW's session process under gdb and accounts for its deaths; source it from a DAW stage.
#
#   crashguard_init LOGDIR OURS...      OURS: the files or folders (a bundle) whose code is ours
#   crashguard_run NAME -- COMMAND...   one attempt, under gdb; returns COMMAND's status (128 + N
#                                       when signal N killed it)
#   crashguard_retry NAME -- COMMAND... attempts until one ends without a signal (CRASHGUARD_ATTEMPTS,
#                                       default 6); a death with a frame of ours on any thread's
#                                       stack fails at once (status 70)
#   crashguard_report                   prints the runs, the deaths and where each died
#
# COMMAND may be a wrapper script: gdb starts env, which runs it, and follows every exec to the
# program that finally runs. Every attempt keeps its log (LOGDIR/NAME.N.log); a death by a signal
# also keeps the backtrace of all threads with the shared object of every frame
# (LOGDIR/NAME.N.backtrace). CRASHGUARD_TIMEOUT (default 120 s) bounds each attempt, gdb's start
# included; a time-out returns 124.

crashguard_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

crashguard_init() {
  CRASHGUARD_LOGDIR="$1"
  shift
  local ours=() path
  for path in "$@"; do ours+=("$(realpath "$path")"); done
  CRASHGUARD_OURS="$(IFS=:; echo "${ours[*]}")"
  CRASHGUARD_RUNS=0
  CRASHGUARD_DEATHS=()
  mkdir -p "$CRASHGUARD_LOGDIR"
}

crashguard_run() {
  local name="$1" attempt status
  shift
  [ "${1:-}" = "--" ] && shift
  attempt=1
  while [ -e "$CRASHGUARD_LOGDIR/$name.$attempt.log" ]; do attempt=$((attempt + 1)); done
  CRASHGUARD_LAST_LOG="$CRASHGUARD_LOGDIR/$name.$attempt.log"
  CRASHGUARD_LAST_BACKTRACE="$CRASHGUARD_LOGDIR/$name.$attempt.backtrace"
  CRASHGUARD_LAST_VERDICT=""
  local verdict_file="$CRASHGUARD_LOGDIR/.$name.$attempt.verdict"
  CRASHGUARD_RUNS=$((CRASHGUARD_RUNS + 1))
  status=0
  CRASHGUARD_BACKTRACE="$CRASHGUARD_LAST_BACKTRACE" CRASHGUARD_VERDICT="$verdict_file" \
    CRASHGUARD_OURS="$CRASHGUARD_OURS" \
    timeout -k 15 "${CRASHGUARD_TIMEOUT:-120}" \
    gdb -q -nx -batch -x "$crashguard_here/crashguard.py" --args env "$@" >"$CRASHGUARD_LAST_LOG" 2>&1 </dev/null ||
    status=$?
  if [ "$status" -gt 128 ] && [ "$status" -ne 124 ]; then
    if [ -s "$verdict_file" ]; then
      CRASHGUARD_LAST_VERDICT="$(cat "$verdict_file")"
    else
      # Killed from outside, before gdb saw a fatal signal: no stack to clear us.
      CRASHGUARD_LAST_VERDICT="unknown signal $((status - 128)), no backtrace"
    fi
    CRASHGUARD_DEATHS+=("$name attempt $attempt: $CRASHGUARD_LAST_VERDICT ($CRASHGUARD_LAST_BACKTRACE)")
  fi
  rm -f "$verdict_file"
  return "$status"
}

crashguard_retry() {
  local name="$1" attempt status
  shift
  [ "${1:-}" = "--" ] && shift
  for ((attempt = 1; attempt <= ${CRASHGUARD_ATTEMPTS:-6}; attempt++)); do
    status=0
    crashguard_run "$name" "$@" || status=$?
    if [ "$status" -le 128 ] || [ "$status" -eq 124 ]; then return "$status"; fi
    case "$CRASHGUARD_LAST_VERDICT" in
      foreign*)
        echo "crashguard: $name died, no frame of ours on any stack: $CRASHGUARD_LAST_VERDICT; once more" >&2 ;;
      *)
        echo "crashguard: $name died with our code on a stack, or unexplained: $CRASHGUARD_LAST_VERDICT" >&2
        echo "crashguard: backtrace in $CRASHGUARD_LAST_BACKTRACE, log in $CRASHGUARD_LAST_LOG" >&2
        return 70 ;;
    esac
  done
  echo "crashguard: $name died in each of ${CRASHGUARD_ATTEMPTS:-6} attempts" >&2
  return 1
}

crashguard_report() {
  echo "crashguard: $CRASHGUARD_RUNS runs, ${#CRASHGUARD_DEATHS[@]} died of a signal (logs in $CRASHGUARD_LOGDIR)"
  local death
  for death in "${CRASHGUARD_DEATHS[@]}"; do echo "crashguard:   $death"; done
}
