#!/usr/bin/env bash
# Measures check-member.php on lumora-server with wrk: requests per second and p50/p99 latency at
# 64 and 1,000 keep-alive connections. The server runs pinned to two cores (taskset), on loopback
# only, with the demo world in a throw-away database; each run is bounded in time.
#
#   bench/server-wrk.sh [BUILD_DIR] [SECONDS]
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
server="$build/bin/lumora-server"
[ -x "$server" ] || { echo "no $server: build the lumora-server target first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing (scripts/setup installs it)" >&2; exit 1; }

cores=$(nproc)
server_cpus="0,1"
client_cpus="2-$((cores - 1))"
if [ "$cores" -lt 4 ]; then client_cpus="0-$((cores - 1))"; fi  # small machine: share the cores

ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"
work=$(mktemp -d)
out="$work/server.out"
taskset -c "$server_cpus" "$server" --demo --db "$work/bench.db" --listen 127.0.0.1:0 >"$out" 2>"$work/server.err" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

for _ in $(seq 50); do grep -q listening "$out" && break; sleep 0.1; done
url=$(sed -n 's/.*listening on \(http[^ ]*\)/\1/p' "$out")
[ -n "$url" ] || { echo "server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
token=$(curl -fsS "${url}graph/dialog/oauth?client_id=1000000000001&scope=email" |
  sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p')
target="${url}check-member.php?force&fbid=100000000000001"
bytes=$(curl -fsS -H "Authorization: Bearer $token" "$target" | wc -c)

echo "lumora-server check-member.php (reply $bytes bytes), server on cpus $server_cpus, wrk on $client_cpus, ${seconds}s each"
printf '%-12s %12s %10s %10s\n' connections requests/s p50 p99
for connections in 64 1000; do
  threads=4
  [ "$connections" -ge 1000 ] && threads=8
  result=$(timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t"$threads" -c"$connections" \
    -d"${seconds}s" --timeout 5s --latency -H "Authorization: Bearer $token" "$target")
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$result")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$result")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$result")
  errors=$(grep -E 'Socket errors|Non-2xx' <<<"$result" || true)
  printf '%-12s %12s %10s %10s\n' "$connections" "$rps" "$p50" "$p99"
  [ -z "$errors" ] || echo "  $errors"
done
