#!/usr/bin/env bash
# Runs every libFuzzer target of BUILD_DIR (the fuzz preset) for SECONDS each, one after another,
# from the seed inputs in tests/fuzz/<corpus>/. New inputs go to BUILD_DIR/corpus/<corpus>/ so the
# kept seeds stay as they are; a crash, hang, leak or sanitizer report is written to
# BUILD_DIR/findings/<corpus>/ and fails the run. Prints one line of figures per target.
set -uo pipefail
build=${1:-build/fuzz}
seconds=${2:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
printf '%-18s %10s %8s %8s %8s %s\n' target runs exec/s cov ft result
for fuzzer in "$build"/tests/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  corpus=${fuzzer##*/fuzz_}
  work="$build/corpus/$corpus" findings="$build/findings/$corpus"
  mkdir -p "$work" "$findings"
  log="$build/findings/$corpus.log"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$root/tests/fuzz/$corpus" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  result=clean
  if [ $rc -ne 0 ]; then
    result="FAILED (exit $rc, see $log)"
    status=1
  fi
  printf '%-18s %10s %8s %8s %8s %s\n' "$corpus" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $status
