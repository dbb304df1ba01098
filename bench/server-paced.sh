#!/usr/bin/env bash
# Latency at a fixed offered load: 256 keep-alive connections that together ask RATE requests a
# second (bench/paced.lua: each connection thinks between a reply and its next request), beside
# nginx serving a static file of check-member.php's size under the same load, on the same two
# cores. Then the same on PLAYERS more players (bench_seed), each request from one of them at
# random, and a closed loop of 1,000 connections; after each part the server's peak resident
# memory (VmHWM). Each run is bounded in time; on a loaded machine read nginx's figures beside.
#
#   bench/server-paced.sh [BUILD_DIR] [SECONDS] [PLAYERS] [RATE]
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
players=${3:-100000}
rate=${4:-25000}
connections=256
threads=4
lua="$(dirname "$0")/paced.lua"
. "$(dirname "$0")/server-common.sh"
seed="$build/bin/bench_seed"
[ -x "$seed" ] || { echo "no $seed: build with -DLUMORA_BENCHMARKS=ON first" >&2; exit 1; }

start_demo_with_anchor demo
fbid="fbid=100000000000001"
province=$(curl -fsS -H "Authorization: Bearer $token" "${url_demo}load-my-data.php?force&$fbid" |
  sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')

# paced NAME URL [PLAYERS]: one row of the table.
paced() {
  local result
  result=$(timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t"$threads" -c"$connections" \
    -d"${seconds}s" --timeout 5s --latency -s "$lua" -H "Authorization: Bearer $token" "$2" \
    -- "$rate" "$threads" "${3:-0}")
  row "$1" "$connections" "$rate" "$result"
}

# row NAME CONNECTIONS OFFERED WRK_OUTPUT
row() {
  local rps p50 p99 errors
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$4")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$4")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$4")
  errors=$(grep -E 'Socket errors|Non-2xx' <<<"$4" || true)
  printf '%-28s %6s %8s %12s %10s %10s\n' "$1" "$2" "$3" "$rps" "$p50" "$p99"
  [ -z "$errors" ] || echo "  $errors"
}

echo "lumora-server and nginx on cpus $server_cpus, wrk on $client_cpus, ${seconds}s each"
printf '%-28s %6s %8s %12s %10s %10s\n' target conns offered requests/s p50 p99
[ -n "$nginx_url" ] && paced "nginx static $bytes bytes" "$nginx_url"
paced "GET / (no storage)" "$url_demo"
paced check-member.php "${url_demo}check-member.php?force&$fbid"
paced load-my-data.php "${url_demo}load-my-data.php?force&$fbid"
paced drink-water.php "${url_demo}drink-water.php?force&$fbid"
paced send-checkin.php "${url_demo}send-checkin.php?force&$fbid&provinceid=$province&checkinid=$province"
echo "peak resident memory, demo world: $(peak_memory "$pid_demo") MB"

"$seed" "$work/seeded.db" "$players" >/dev/null
start_lumora seeded
paced "check-member.php, $players" "${url_seeded}check-member.php?force" "$players"
paced "load-my-data.php, $players" "${url_seeded}load-my-data.php?force" "$players"
paced "drink-water.php, $players" "${url_seeded}drink-water.php?force" "$players"
result=$(timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t8 -c1000 -d"${seconds}s" \
  --timeout 5s --latency -s "$lua" "${url_seeded}check-member.php?force" -- 1e9 8 "$players")
row "check-member.php, $players" 1000 "closed" "$result"
echo "peak resident memory, $players players: $(peak_memory "$pid_seeded") MB"
