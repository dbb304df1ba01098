#!/usr/bin/env bash
# The long unattended run: the chaos walk's seeds and the monkey's, the monkey with the chaos
# peer between the game and a real server, while every game process's memory is sampled once a
# second; then a summary of it all.
#   tests/monkey/soak.sh [BUILD_DIR] [MONKEY_SEEDS] [STEPS] [CHAOS_SEEDS] [RATE]
#   BUILD_DIR     a build folder (default: build-sanitize, made with LUMORA_SANITIZE=ON, so that
#                 every AddressSanitizer or UBSan report is a fault)
#   MONKEY_SEEDS  the monkey's seeds, from 1 (default 50)
#   STEPS         steps per monkey seed (default 2000)
#   CHAOS_SEEDS   the chaos walk's seeds, from 1 (default 30)
#   RATE          the share of requests the chaos peer answers with a fault (default 0.3)
#   JOBS          monkey seeds run at once (default: half the cores, at least 1)
#   CHAOS_JOBS    chaos walk seeds run at once beside them (default 1)
#   OUT           the folder for the logs and the summary (default: BUILD_DIR/soak)
# The summary (OUT/summary.txt, also printed) gives the steps and taps, the screens and panels
# reached, the requests the chaos peer answered by kind, the faults found (crashes, hangs,
# sanitizer reports) and the game's peak memory. The exit status is 1 when anything failed.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-sanitize}
monkey_seeds=${2:-50}
steps=${3:-2000}
chaos_seeds=${4:-30}
rate=${5:-0.3}
jobs=${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
out=${OUT:-$build/soak}
mkdir -p "$out"
cmake --build "$build" --target lumora lumora-server lumora-monkey test_chaos >/dev/null || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

# Whether pid $1 descends from this script.
ours() {
  local p=$1
  while [ "$p" -gt 1 ]; do
    [ "$p" -eq $$ ] && return 0
    p=$(awk '{print $4}' "/proc/$p/stat" 2>/dev/null) || return 1
    [ -n "$p" ] || return 1
  done
  return 1
}

# Once a second: the time, and each game process's pid and resident memory in KB.
sample() {
  while :; do
    local now
    now=$(date +%s)
    for pid in $(pgrep -x lumora); do
      ours "$pid" || continue
      local kb
      kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || continue
      [ -n "$kb" ] && echo "$now $pid $kb"
    done
    sleep 1
  done
}

started=$(date +%s)
sample >"$out/memory.txt" &
sampler=$!
trap 'kill $sampler 2>/dev/null' EXIT

JOBS=${CHAOS_JOBS:-1} tests/chaos/long-run.sh "$build" "$chaos_seeds" >"$out/chaos.txt" 2>"$out/chaos.err" &
walk=$!
"$build/bin/lumora-monkey" --app "$build/bin/lumora" --server "$build/bin/lumora-server" \
  --seeds "1-$monkey_seeds" --steps "$steps" --chaos "$rate" --jobs "$jobs" >"$out/monkey.txt" \
  2>"$out/monkey.err"
monkey_status=$?
wait $walk
walk_status=$?
kill $sampler 2>/dev/null
wait $sampler 2>/dev/null
minutes=$(( ($(date +%s) - started + 59) / 60 ))

{
  echo "soak run of $(date -u +%Y-%m-%d), $minutes min, build $build, $jobs monkey seeds and" \
    "${CHAOS_JOBS:-1} chaos walk seeds at once"
  echo "monkey: $monkey_seeds seeds of $steps steps, chaos peer at $rate"
  if ! grep '^all ' "$out/monkey.txt"; then
    # Stopped before the end: the seeds that finished, added up.
    grep '^seed ' "$out/monkey.txt" | awk -v want="$monkey_seeds" '
      { n++; steps += $3; restarts += $5; taps += $7 }
      END { printf "monkey did not finish: %d of %d seeds finished, %d steps, %d restarts, %d taps\n",
                   n, want, steps, restarts, taps }'
  fi
  echo "chaos walk: $chaos_seeds seeds"
  tail -n 1 "$out/chaos.txt"
  walked=$(grep -c '^chaos seed' "$out/chaos.txt")
  echo "chaos walk seeds with figures: $walked of $chaos_seeds"
  faults=$(grep -c '^FAULT' "$out/monkey.txt")
  sanitizer=$(grep '^FAULT' "$out/monkey.txt" | grep -c ': a sanitizer report$')
  failed=$(grep -c 'FAILED' "$out/chaos.txt")
  echo "monkey faults: $faults ($sanitizer sanitizer reports); chaos walk seeds failed: $failed"
  # What each fault was, without its seed and step.
  grep '^FAULT' "$out/monkey.txt" | sed 's/^FAULT seed [0-9]*, step [0-9]*, //' | cut -c1-160 |
    sort | uniq -c | sort -rn | head -10
  # Peak memory: the highest sample of each process, the highest of those, and how many processes
  # ever held more than 256 MB (and for how many seconds in all).
  awk '{ if ($3 > peak[$2]) peak[$2] = $3; if ($3 > 262144) { big[$2] = 1; secs++ } }
       END {
         n = 0; top = 0; for (p in peak) { n++; if (peak[p] > top) { top = peak[p]; who = p } }
         printf "game processes sampled: %d; peak resident memory %.0f MB (pid %s)\n", n, top / 1024, who
         m = 0; for (p in big) m++
         printf "processes above 256 MB: %d, %d samples (seconds) in all\n", m, secs
       }' "$out/memory.txt"
  echo "peak memory per process, highest five (MB):"
  awk '{ if ($3 > peak[$2]) peak[$2] = $3 } END { for (p in peak) printf "%.0f %s\n", peak[p] / 1024, p }' \
    "$out/memory.txt" | sort -rn | head -5 | awk '{ printf "  %s MB, pid %s\n", $1, $2 }'
} | tee "$out/summary.txt"
[ "$monkey_status" -eq 0 ] && [ "$walk_status" -eq 0 ]
