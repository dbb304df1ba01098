#!/usr/bin/env bash
# Measures lumora-server on 1, 2 and 4 servers against one PostgreSQL database behind nginx,
# beside one server on SQLite behind the same nginx: check-member.php (reads) and buy-tool.php
# (a write transaction on every request: coins and a tool), each request from one of the finished
# half of PLAYERS seeded players at random, with the player's own token (a run still going would
# add the cost of finishing it on its player's first request). Each server is pinned to two cores of
# its own, PostgreSQL to four others, nginx and wrk share the rest, so that 4 servers are 4
# two-core machines on one database. The PostgreSQL cluster keeps fsync on, as a real one would.
#
#   [CONFIGS="sqlite:1 postgresql:2"] bench/server-cluster.sh [BUILD_DIR] [SECONDS] [PLAYERS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
players=${3:-20000}
seed="$build/bin/bench_seed"
[ -x "$seed" ] || { echo "no $seed: configure with -DLUMORA_BENCHMARKS=ON and build" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing (scripts/setup installs it)" >&2; exit 1; }
[ "$(nproc)" -ge 15 ] || echo "fewer than 15 cores: the servers share them" >&2

work=$(mktemp -d)
chmod 755 "$work"
trap 'BUILD_DIR=$build scripts/cluster stop "$work/cluster" >/dev/null 2>&1 || true;
      scripts/throwaway-postgres stop "$work/postgres" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

pg=$(taskset -c 8-11 scripts/throwaway-postgres start "$work/postgres")
sqlite="$work/lumora.db"
echo "seeding $players players in each database" >&2
"$seed" "$pg" "$players" >/dev/null
"$seed" "$sqlite" "$players" >/dev/null

# Coins enough that every purchase of the run goes through.
rich() {
  if [[ $1 == postgresql://* ]]; then
    psql -q "$1" -c "UPDATE players SET coins = 1000000000" >/dev/null
  else
    sqlite3 "$1" "UPDATE players SET coins = 1000000000"
  fi
}

rps() {
  taskset -c 12-14 wrk -t3 -c64 -d"${seconds}s" --timeout 5s --latency -s bench/players.lua "$@" |
    awk '/Requests\/sec/ { rps = $2 } $1 == "99%" { p99 = $2 } /Non-2xx|Socket errors/ { bad = bad " " $0 }
         END { printf "%s %s%s", rps, p99, bad }'
}

printf '%-12s %8s %22s %22s\n' database servers "check-member.php r/s p99" "buy-tool.php r/s p99"
# CONFIGS picks fewer, e.g. CONFIGS="sqlite:1 postgresql:1" on a machine shared with others.
for config in ${CONFIGS:-sqlite:1 postgresql:1 postgresql:2 postgresql:4}; do
  config=${config/:/ }
  read -r kind count <<<"$config"
  db=$sqlite
  [ "$kind" = postgresql ] && db=$pg
  rich "$db"
  url=$(LUMORA_CLUSTER_DB=$db LUMORA_CLUSTER_CPUS="0,1 2,3 4,5 6,7" BUILD_DIR=$build \
    scripts/cluster start "$work/cluster" "$count" --threads 2)
  read_result=$(rps "${url}check-member.php?force" -- "$players" finished)
  write_result=$(rps "${url}buy-tool.php?force&toolid=1" -- "$players" finished)
  BUILD_DIR=$build scripts/cluster stop "$work/cluster"
  printf '%-12s %8s %22s %22s\n' "$kind" "$count" "$read_result" "$write_result"
done
