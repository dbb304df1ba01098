#!/usr/bin/env bash
# Measures lumora-server with wrk: requests per second and p50/p99 latency of the hot endpoints
# at 64 keep-alive connections and of check-member.php at 1,000, each beside two anchors measured
# in the same run on the same two cores: nginx serving a static file the size of check-member's
# reply, and lumora-server's own `GET /`, which touches no storage. The servers run pinned to two
# cores (taskset), on loopback only, with the demo world in a throw-away database; each run is
# bounded in time. On a loaded machine read the ratios, not the absolute figures.
#
#   bench/server-wrk.sh [BUILD_DIR] [SECONDS]
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
. "$(dirname "$0")/server-common.sh"

start_demo_with_anchor bench
url=$url_bench

province=$(curl -fsS -H "Authorization: Bearer $token" "${url}load-my-data.php?force&fbid=100000000000001" |
  sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')
fbid="fbid=100000000000001"
# Coins enough that every purchase of the run is made, a write on every request.
sqlite3 "$work/bench.db" "UPDATE players SET coins = 1000000000"
cases=()
[ -n "$nginx_url" ] && cases+=("64 nginx-static $nginx_url")
cases+=(
  "64 GET-/ ${url}"
  "64 check-member.php ${url}check-member.php?force&$fbid"
  "64 load-my-data.php ${url}load-my-data.php?force&$fbid"
  "64 drink-water.php ${url}drink-water.php?force&$fbid"
  "64 send-checkin.php ${url}send-checkin.php?force&$fbid&provinceid=$province&checkinid=$province"
  "64 buy-tool.php ${url}buy-tool.php?force&$fbid&toolid=1"
  "1000 check-member.php ${url}check-member.php?force&$fbid"
)

echo "lumora-server (check-member.php reply $bytes bytes), servers on cpus $server_cpus, wrk on $client_cpus, ${seconds}s each"
printf '%-20s %6s %12s %10s %10s %8s\n' target conns requests/s p50 p99 x-anchor
anchor=""
for c in "${cases[@]}"; do
  read -r connections name target <<<"$c"
  threads=4
  [ "$connections" -ge 1000 ] && threads=8
  result=$(timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t"$threads" -c"$connections" \
    -d"${seconds}s" --timeout 5s --latency -H "Authorization: Bearer $token" "$target")
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$result")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$result")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$result")
  errors=$(grep -E 'Socket errors|Non-2xx' <<<"$result" || true)
  [ -z "$anchor" ] && anchor=$rps
  ratio=$(awk -v a="$anchor" -v b="$rps" 'BEGIN { printf "%.2f", b / a }')
  printf '%-20s %6s %12s %10s %10s %8s\n' "$name" "$connections" "$rps" "$p50" "$p99" "$ratio"
  [ -z "$errors" ] || echo "  $errors"
done
