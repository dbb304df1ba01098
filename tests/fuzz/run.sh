#!/usr/bin/env bash
# Runs every fuzz target of a build folder for the given time each, starting from its seeds here.
#   tests/fuzz/run.sh BUILD_DIR SECONDS
# It builds nothing: build the targets first with clang and -DLUMORA_FUZZ=ON (`--target fuzz`).
# What a run learns is kept in BUILD_DIR/fuzz/corpus/<group>, so the next run goes on from it;
# an input that crashes, hangs or leaks is written to BUILD_DIR/fuzz/crashes/ and fails the run.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/bin (build with -DLUMORA_FUZZ=ON --target fuzz)" >&2
  exit 2
fi
work=$build/fuzz
mkdir -p "$work/crashes"
failed=0
printf '%-15s %12s %8s  %s\n' target executions 'per s' result
for target in "${targets[@]}"; do
  group=${target##*/fuzz_}
  seeds=$here/corpus/$group
  mkdir -p "$work/corpus/$group"
  # JSON readers get the keys they look for as a dictionary.
  dict=()
  json=("$seeds"/*.json)
  [ ${#json[@]} -eq 0 ] || dict=(-dict="$here/json.dict")
  log=$work/$group.log
  result=ok
  if ! "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$group-" "${dict[@]}" "$work/corpus/$group" "$seeds" \
    >"$log" 2>&1; then
    result="FAILED, see $log"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-15s %12s %8s  %s\n' "$group" "${executions:-?}" "${rate:-?}" "$result"
done
exit $failed
