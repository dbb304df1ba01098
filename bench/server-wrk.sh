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

# nginx, when installed, on the same cores as the server.
nginx_url=""
if command -v nginx >/dev/null || [ -x /usr/sbin/nginx ]; then
  nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
  chmod 755 "$work"
  mkdir -p "$work/www" "$work/nginx"
  head -c "$bytes" /dev/zero | tr '\0' x >"$work/www/static.json"
  nginx_port=$((20000 + RANDOM % 20000))
  cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server { listen 127.0.0.1:$nginx_port; root $work/www; }
}
CONF
  taskset -c "$server_cpus" "$nginx_bin" -c "$work/nginx.conf" -p "$work/nginx" &
  nginx_pid=$!
  trap 'kill $pid $nginx_pid 2>/dev/null; wait $pid $nginx_pid 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do curl -fsS "http://127.0.0.1:$nginx_port/static.json" >/dev/null 2>&1 && break; sleep 0.1; done
  nginx_url="http://127.0.0.1:$nginx_port/static.json"
fi

province=$(curl -fsS -H "Authorization: Bearer $token" "${url}load-my-data.php?force&fbid=100000000000001" |
  sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')
fbid="fbid=100000000000001"
cases=()
[ -n "$nginx_url" ] && cases+=("64 nginx-static $nginx_url")
cases+=(
  "64 GET-/ ${url}"
  "64 check-member.php ${url}check-member.php?force&$fbid"
  "64 load-my-data.php ${url}load-my-data.php?force&$fbid"
  "64 drink-water.php ${url}drink-water.php?force&$fbid"
  "64 send-checkin.php ${url}send-checkin.php?force&$fbid&provinceid=$province&checkinid=$province"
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
