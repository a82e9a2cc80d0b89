#!/bin/sh
# Runs every libFuzzer target of a fuzz build (make fuzz) for FUZZ_SECONDS
# each, FUZZ_JOBS targets at a time, starting from the checked-in seed corpus.
# FUZZ_FLAGS go to libFuzzer as well (e.g. "-fork=1 -ignore_crashes=1" to go
# on past a crash and collect every distinct one).
# Prints one line per target (executions, crashes) and exits 1 when any
# target found a crash, or ended with a failure of another kind (it would not
# start, a seed it cannot read); each crash input is kept under
# BUILD/fuzz-artifacts/.
#   usage: run-fuzzers.sh BUILD_DIR [TARGET...]
set -eu
build=${1:?usage: run-fuzzers.sh BUILD_DIR [TARGET...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-2}
work="$build/fuzz-work"
artifacts="$build/fuzz-artifacts/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$work" "$artifacts"

if [ $# -eq 0 ]; then
  set --
  for program in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$program" ] && set -- "$@" "$(basename "$program" | sed 's/^fuzz_//')"
  done
fi
[ $# -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz (run make fuzz)"; exit 2; }

run_one() {
  name=$1
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$artifacts/$name"
  cp -n "$here/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  # detect_leaks: the targets restart the client and store on every input;
  # a leak would show on every run, so it is checked by the suite instead.
  status=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$build/tests/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name/" ${FUZZ_FLAGS:-} >"$work/$name/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log" | tail -1)
  # In fork mode the count is on the workers' progress lines ("#N: cov: ...").
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$work/$name/log" | tail -1)
  crashes=$(find "$artifacts/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-20s %12s executions %3d crashes  (%s s, log %s)\n' "$name" "${runs:-?}" "$crashes" "$seconds" \
    "$work/$name/log"
  # A non-zero exit is a crash input above, or a failure that left none:
  # that is a failed run too, never a quiet pass.
  if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
    echo "$name: the fuzzer exited with status $status without a crash input (see $work/$name/log)"
    echo "$status" >"$artifacts/$name/failed-run"
  fi
}

running=0
for name in "$@"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

found=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$found" -gt 0 ]; then
  echo "$found crash inputs under $artifacts (replay one: $build/tests/fuzz/fuzz_NAME FILE)"
  exit 1
fi
if [ -n "$(find "$artifacts" -type f -name failed-run)" ]; then
  echo "a fuzzer failed to run (see above)"
  exit 1
fi
