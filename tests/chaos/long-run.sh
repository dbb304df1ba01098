#!/usr/bin/env bash
# The chaos walk's long run: many seeds of the route through every screen against the chaos peer.
#   tests/chaos/long-run.sh [BUILD_DIR] [SEEDS]
#   BUILD_DIR  a build folder with lumora, lumora-server and test_chaos (default: build); a
#              sanitizer build (LUMORA_SANITIZE=ON) makes every sanitizer report a failure
#   SEEDS      how many seeds, from 1 (default 100)
#   JOBS       seeds walked at once (default: one per core)
# Each seed's line gives the requests answered by each fault kind and the screens walked; the
# totals come last. A failing seed is printed with its number and the requests that led to it,
# and makes the exit status 1. One seed again: LUMORA_CHAOS_SEEDS=42 BUILD_DIR/bin/test_chaos
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seeds=${2:-100}
cmake --build "$build" --target test_chaos
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen build
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
seq 1 "$seeds" | xargs -P "${JOBS:-$(nproc)}" -I{} sh -c \
  'LUMORA_CHAOS_SEEDS={} "$build/bin/test_chaos" > "$0.{}" 2>&1 || echo "seed {} FAILED" >> "$0.failed"' \
  "$log" || true
for s in $(seq 1 "$seeds"); do
  grep '^chaos seed' "$log.$s" || true
  grep -q '^chaos seed' "$log.$s" || echo "chaos seed $s: no figures"
  grep -A12 'Failure$' "$log.$s" | grep -v '^  \(GET\|POST\) /graph/[0-9]*/picture' >&2 || true
  rm -f "$log.$s"
done | tee "$log"
if [ -s "$log.failed" ]; then
  cat "$log.failed"
  status=1
fi
rm -f "$log.failed"
# Totals over every seed: requests per fault kind, and the seeds that had to start the game again.
awk '{ for (i = 4; i <= NF; i++) if (split($i, kv, "=") == 2 && kv[1] != "walked") t[kv[1]] += kv[2] }
     END { printf "%d seeds:", NR; for (k in t) printf " %s=%d", k, t[k]; print "" }' "$log"
exit $status
