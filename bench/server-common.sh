# Sourced by the server benchmarks: the cores each side runs on, lumora-server and nginx started
# on loopback in a throw-away folder and stopped on exit, and stand-in tokens.
# The caller sets `build` first.

server="$build/bin/lumora-server"
command -v wrk >/dev/null || { echo "wrk is missing (scripts/setup installs it)" >&2; exit 1; }
[ -x "$server" ] || { echo "no $server: build the lumora-server target first" >&2; exit 1; }

# The servers on two cores, wrk on four others (fewer on a smaller machine), so that a run
# leaves the rest of a shared machine alone. SERVER_CPUS and CLIENT_CPUS pick others.
cores=$(nproc)
server_cpus=${SERVER_CPUS:-0,1}
client_cpus=${CLIENT_CPUS:-2-$((cores < 6 ? cores - 1 : 5))}
if [ "$cores" -lt 4 ]; then client_cpus=${CLIENT_CPUS:-0-$((cores - 1))}; fi  # share the cores

ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"
work=$(mktemp -d)
pids=()
cleanups=()  # commands run on exit once the servers are stopped
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
      for c in "${cleanups[@]}"; do eval "$c"; done; rm -rf "$work"' EXIT

# start_lumora NAME [SERVER ARGUMENTS...]: lumora-server --demo on $work/NAME.db (or on the
# database db_NAME names, when set); sets url_NAME and pid_NAME.
start_lumora() {
  local name=$1 out="$work/$1.out" db_var="db_$1"
  local db=${!db_var:-$work/$1.db}
  shift
  # wrk asks for one player far faster than a person could: no rate limit.
  taskset -c "$server_cpus" "$server" --demo --db "$db" --listen 127.0.0.1:0 \
    --set rate_limit_burst=0 "$@" \
    >"$out" 2>"$work/$name.err" &
  local pid=$!
  pids+=("$pid")
  # A large PostgreSQL database takes some seconds to read the rankings from.
  for _ in $(seq 600); do grep -q listening "$out" && break; sleep 0.1; done
  local url
  url=$(sed -n 's/.*listening on \(http[^ ]*\)/\1/p' "$out")
  [ -n "$url" ] || { echo "server did not start" >&2; cat "$work/$name.err" >&2; exit 1; }
  printf -v "url_$name" '%s' "$url"
  printf -v "pid_$name" '%s' "$pid"
}

# start_nginx BYTES: nginx, when installed, serving a static file of BYTES bytes on the servers'
# cores; sets nginx_url, empty without nginx.
start_nginx() {
  nginx_url=""
  local nginx_bin
  nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
  [ -x "$nginx_bin" ] || return 0
  chmod 755 "$work"
  mkdir -p "$work/www" "$work/nginx"
  head -c "$1" /dev/zero | tr '\0' x >"$work/www/static.json"
  local port=$((20000 + RANDOM % 20000))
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
  server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
  taskset -c "$server_cpus" "$nginx_bin" -c "$work/nginx.conf" -p "$work/nginx" &
  pids+=($!)
  for _ in $(seq 50); do curl -fsS "http://127.0.0.1:$port/static.json" >/dev/null 2>&1 && break; sleep 0.1; done
  nginx_url="http://127.0.0.1:$port/static.json"
}

# stand_in_token URL [FBID]: a token from the server's stand-in.
stand_in_token() {
  curl -fsS "${1}graph/dialog/oauth?client_id=1000000000001&scope=email${2:+&login_hint=$2}" |
    sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p'
}

# peak_memory PID: the most memory the process has held resident (VmHWM), in MB.
peak_memory() {
  awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# start_demo_with_anchor NAME: start_lumora NAME, a token for the demo player (token), the size
# of its check-member.php reply (bytes) and nginx serving a file of that size (nginx_url).
start_demo_with_anchor() {
  start_lumora "$1"
  local url_var="url_$1"
  token=$(stand_in_token "${!url_var}")
  bytes=$(curl -fsS -H "Authorization: Bearer $token" \
    "${!url_var}check-member.php?force&fbid=100000000000001" | wc -c)
  start_nginx "$bytes"
}
