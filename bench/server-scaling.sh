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
. "$(dirname "$0")/server-common.sh"
seed="$build/bin/bench_seed"
[ -x "$seed" ] || { echo "no $seed: build with -DLUMORA_BENCHMARKS=ON first" >&2; exit 1; }

"$seed" "$work/empty.db" 0 >/dev/null
"$seed" "$work/seeded.db" "$players" >/dev/null

rps() {  # TOKEN URL [WRK ARGUMENTS...]; an empty TOKEN leaves it to the wrk script
  local auth=(-H "Authorization: Bearer $1") url=$2
  [ -n "$1" ] || auth=()
  shift 2
  timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t4 -c"$connections" -d"${seconds}s" \
    --timeout 5s "${auth[@]}" "$url" "$@" | awk '/Requests\/sec/ {print $2}'
}

start_lumora empty
start_lumora seeded
player=100000000000001
finisher=100000000000010  # the demo world's finisher, who finished after every seeded one

declare -A tokens
for name in empty seeded; do
  url_var="url_$name"
  tokens[$name.player]=$(stand_in_token "${!url_var}" "$player")
  tokens[$name.finisher]=$(stand_in_token "${!url_var}" "$finisher")
done
province=$(curl -fsS -H "Authorization: Bearer ${tokens[empty.player]}" \
  "${url_empty}load-my-data.php?force&fbid=$player" | sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')

# endpoint, who calls, the query after fbid. "running": on the seeded database each request comes
# from one of its players still on the way, at random (bench/players.lua), whose first request
# brings up a run left alone for days, most often to its finish and rank (the first such row
# meets the most of them); with the demo world alone, from its player still on the way.
cases=(
  "check-member.php player"
  "load-my-data.php player"
  "drink-water.php player"
  "buy-tool.php player &toolid=1"
  "buy-tool.php running &toolid=1"
  "drink-water.php running"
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
  if [ "$who" = running ]; then
    empty_rps=$(rps "${tokens[empty.player]}" "${url_empty}$endpoint?force&fbid=$player${extra:-}")
    seeded_rps=$(rps "" "${url_seeded}$endpoint?force${extra:-}" \
      -s "$(dirname "$0")/players.lua" -- "$players" running)
    endpoint="$endpoint*"
  else
    empty_rps=$(rps "${tokens[empty.$who]}" "${url_empty}$endpoint?force&fbid=$fbid${extra:-}")
    seeded_rps=$(rps "${tokens[seeded.$who]}" "${url_seeded}$endpoint?force&fbid=$fbid${extra:-}")
  fi
  ratio=$(awk -v a="$empty_rps" -v b="$seeded_rps" 'BEGIN { printf "%.2f", b / a }')
  printf '%-18s %14s %14s %8s\n' "$endpoint" "$empty_rps" "$seeded_rps" "$ratio"
done
echo "* with $players players: their players still on the way, at random"
