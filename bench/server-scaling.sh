#!/usr/bin/env bash
# Measures the hot endpoints of lumora-server with wrk on the demo world alone and on the demo
# world with PLAYERS more players (bench_seed: half finished, ten friends each), and prints each
# endpoint's requests per second on both and their ratio. Both servers run pinned to the same two
# cores (taskset) and are measured in turn, endpoint by endpoint, so that the load of the rest of
# the machine falls on both alike; read the ratio, not the absolute figures.
#
#   bench/server-scaling.sh [BUILD_DIR] [PLAYERS] [SECONDS]
set -euo pipefail

build=${1:-build}
players=${2:-100000}
seconds=${3:-5}
connections=64
server="$build/bin/lumora-server"
seed="$build/bin/bench_seed"
for program in "$server" "$seed"; do
  [ -x "$program" ] || { echo "no $program: build with -DLUMORA_BENCHMARKS=ON first" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is missing (scripts/setup installs it)" >&2; exit 1; }

cores=$(nproc)
server_cpus="0,1"
client_cpus="2-$((cores - 1))"
if [ "$cores" -lt 4 ]; then client_cpus="0-$((cores - 1))"; fi  # small machine: share the cores

ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

"$seed" "$work/empty.db" 0 >/dev/null
"$seed" "$work/seeded.db" "$players" >/dev/null

# Starts a server on the database; sets url_<name>.
start() {
  local name=$1 out="$work/$1.out"
  taskset -c "$server_cpus" "$server" --demo --db "$work/$name.db" --listen 127.0.0.1:0 \
    >"$out" 2>"$work/$name.err" &
  pids+=($!)
  for _ in $(seq 50); do grep -q listening "$out" && break; sleep 0.1; done
  local url
  url=$(sed -n 's/.*listening on \(http[^ ]*\)/\1/p' "$out")
  [ -n "$url" ] || { echo "server did not start" >&2; cat "$work/$name.err" >&2; exit 1; }
  printf -v "url_$name" '%s' "$url"
}

token() {  # URL FBID
  curl -fsS "${1}graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=$2" |
    sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p'
}

rps() {  # TOKEN URL
  timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t4 -c"$connections" -d"${seconds}s" \
    --timeout 5s -H "Authorization: Bearer $1" "$2" | awk '/Requests\/sec/ {print $2}'
}

start empty
start seeded
player=100000000000001
finisher=100000000000010  # the demo world's finisher, who finished after every seeded one

declare -A tokens
for name in empty seeded; do
  url_var="url_$name"
  tokens[$name.player]=$(token "${!url_var}" "$player")
  tokens[$name.finisher]=$(token "${!url_var}" "$finisher")
done
province=$(curl -fsS -H "Authorization: Bearer ${tokens[empty.player]}" \
  "${url_empty}load-my-data.php?force&fbid=$player" | sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')

# endpoint, who calls, the query after fbid
cases=(
  "check-member.php player"
  "load-my-data.php player"
  "drink-water.php player"
  "send-checkin.php player &provinceid=$province&checkinid=$province"
  "load-checkin.php player &provinceid=$province"
  "load-blink.php player"
  "load-myrank.php finisher"
)

echo "lumora-server with the demo world alone and with $players players more," \
  "$connections connections, ${seconds}s each; server on cpus $server_cpus, wrk on $client_cpus"
printf '%-18s %14s %14s %8s\n' endpoint empty "$players" ratio
for c in "${cases[@]}"; do
  read -r endpoint who extra <<<"$c"
  fbid=$player
  [ "$who" = finisher ] && fbid=$finisher
  empty_rps=$(rps "${tokens[empty.$who]}" "${url_empty}$endpoint?force&fbid=$fbid${extra:-}")
  seeded_rps=$(rps "${tokens[seeded.$who]}" "${url_seeded}$endpoint?force&fbid=$fbid${extra:-}")
  ratio=$(awk -v a="$empty_rps" -v b="$seeded_rps" 'BEGIN { printf "%.2f", b / a }')
  printf '%-18s %14s %14s %8s\n' "$endpoint" "$empty_rps" "$seeded_rps" "$ratio"
done
