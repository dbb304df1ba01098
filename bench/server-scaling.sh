#!/usr/bin/env bash
# Measures every endpoint of lumora-server, the three rankings and the stand-in's sign-in with wrk
# on the demo world alone and on the demo world with PLAYERS more players (bench_seed: half
# finished, ten friends each), for the demo world's player and for seeded players at random, and
# prints each case's requests per second on both and their ratio. Both servers run pinned to the same two
# cores (taskset) and are measured in turn, endpoint by endpoint, so that the load of the rest of
# the machine falls on both alike; read the ratio, not the absolute figures.
#
#   [ONLY=REGEX] bench/server-scaling.sh [BUILD_DIR] [PLAYERS] [SECONDS]
#
# ONLY keeps the cases whose "endpoint who" matches it, e.g. ONLY='drink-water|buy-tool'.
set -euo pipefail

build=${1:-build}
players=${2:-100000}
seconds=${3:-5}
connections=64
. "$(dirname "$0")/server-common.sh"
seed="$build/bin/bench_seed"
[ -x "$seed" ] || { echo "no $seed: build with -DLUMORA_BENCHMARKS=ON first" >&2; exit 1; }

if [ "${DATABASE:-sqlite}" = postgresql ]; then
  for name in empty seeded; do
    cleanups+=("$(dirname "$0")/../scripts/throwaway-postgres stop '$work/pg-$name' >/dev/null 2>&1 || true")
    printf -v "db_$name" '%s' \
      "$(taskset -c "${PG_CPUS:-8-11}" "$(dirname "$0")/../scripts/throwaway-postgres" start "$work/pg-$name")"
  done
fi
db_empty=${db_empty:-$work/empty.db}
db_seeded=${db_seeded:-$work/seeded.db}
"$seed" "$db_empty" 0 >/dev/null
"$seed" "$db_seeded" "$players" >/dev/null

rps() {  # TOKEN URL [WRK ARGUMENTS...]; an empty TOKEN leaves it to the wrk script
  local auth=(-H "Authorization: Bearer $1") url=$2
  [ -n "$1" ] || auth=()
  shift 2
  # A figure with answers other than 2xx among its requests is marked with "!".
  timeout $((seconds + 30)) taskset -c "$client_cpus" wrk -t4 -c"$connections" -d"${seconds}s" \
    --timeout 5s "${auth[@]}" "$url" "$@" |
    awk '/Non-2xx|Socket errors/ {bad = "!"} /Requests\/sec/ {rps = $2} END {print rps bad}'
}

start_lumora empty
start_lumora seeded
# Coins enough that every purchase of the run is made, a write on every request.
rich() {
  if [[ $1 == postgresql://* ]]; then
    psql -q "$1" -c "UPDATE players SET coins = 1000000000" >/dev/null
  else
    sqlite3 "$1" "UPDATE players SET coins = 1000000000"
  fi
}
rich "$db_empty"
rich "$db_seeded"
player=100000000000001
finisher=100000000000010  # the demo world's finisher, who finished after every seeded one

declare -A tokens
for name in empty seeded; do
  url_var="url_$name"
  tokens[$name.player]=$(stand_in_token "${!url_var}" "$player")
  tokens[$name.finisher]=$(stand_in_token "${!url_var}" "$finisher")
done
ask() {  # ENDPOINT QUERY: the demo player's reply on the empty database
  curl -fsS -H "Authorization: Bearer ${tokens[empty.player]}" \
    "${url_empty}$1?force&fbid=$player${2:-}"
}
province=$(ask load-my-data.php | sed -n 's/.*"provinceid":\([0-9]*\).*/\1/p')
zone=$(ask load-my-data.php | sed -n 's/.*"zoneid":"\([0-9]*\)".*/\1/p')
friend=$(ask load-thumb.php "&obj=10" | sed -n 's/.*"friendid":"\([0-9]*\)".*/\1/p' | head -1)
mission=$(ask load-mission.php "&provinceid=$province" | sed -n 's/.*"missionid":"\{0,1\}\([0-9]*\).*/\1/p')
[ -n "$friend" ] || friend=100000000000002

# endpoint, who calls, the query after fbid (a POST's form after "POST"). "player": the demo
# world's player on both databases. "random": on the seeded database each request comes from one
# of its players at random (bench/players.lua; "running" those still on the way, "finished" the
# others), on the empty one from the demo player. A player still on the way whose first request
# brings up a run left alone for days most often finishes and is ranked on it, so the first such
# row meets the most of them. Repeated requests answer as the app's repeats would: a prize
# already claimed, water already sent, a refusal.
cases=(
  "sign-in anyone"
  "check-member.php player"
  "check-member.php random"
  "load-my-data.php player"
  "load-my-data.php random"
  "drink-water.php player"
  "drink-water.php running"
  "buy-tool.php player &toolid=1"
  "buy-tool.php running &toolid=1"
  "ranking.php player &type=1"
  "ranking.php random &type=1"
  "ranking.php player &type=2"
  "ranking.php random &type=2"
  "ranking.php player &type=3"
  "ranking.php random &type=3"
  "load-myrank.php finisher"
  "load-myrank.php finished"
  "load-blink.php player"
  "load-blink.php running"
  "send-blink.php player &blinkid=1"
  "load-checkin.php player &provinceid=$province"
  "send-checkin.php player &provinceid=$province&checkinid=$province"
  "load-daily.php player"
  "load-daily.php random"
  "load-random.php player"
  "load-province.php player &zoneid=$zone"
  "check-quiz.php player &provinceid=$province"
  "load-quiz.php player &provinceid=$province"
  "send-quiz.php player &provinceid=$province&quizid=1&questionid=1&answer=1"
  "share.php player &provinceid=$province&questionid=1&stype=knowledge"
  "share-success.php player &provinceid=$province&stype=job"
  "load-shop.php player &page=1&type=1&obj=6"
  "load-bag.php player &page=1&type=1&obj=6"
  "load-bag.php random &page=1&type=1&obj=6"
  "use-special.php player &toolid=1"
  "load-thumb.php player &obj=10"
  "load-thumb.php random &obj=10"
  "load-all-friend.php player &page=1"
  "load-friend-data.php player &friendid=$friend"
  "send-water.php player &friendid=$friend"
  "add-invite-friend.php player &request_ids="
  "notification.php player"
  "notification.php random"
  "delete-notification.php player &notiid=999999&requestid=0"
  "send-tool.php player &friendid=$friend&notiid=999999&toolid=1&num=1&requestid=999999"
  "load-mission.php player &provinceid=$province"
  "send-mission.php player &provinceid=$province&missionid=${mission:-1}"
  "request-tool.php player POST provinceid=$province&missionid=${mission:-1}&toolid=1&num=1&friendid1=$friend"
  "load-donate.php player &page=1"
  "load-donate.php random &page=1"
  "send-donate.php player &toolid=1&num=1"
  "register.php player POST fbname=x&fbfirstname=x&firstname=x&lastname=x"
  "create-character.php player &chaid=1"
  "send-zone.php player &zoneid=$zone&provinceid=$province"
)

# The address of a case on one side ("empty" or "seeded") and the wrk arguments that ask it.
measure() {  # SIDE ENDPOINT WHO EXTRA
  local side=$1 endpoint=$2 who=$3 extra=$4 url_var="url_$1" query=""
  local base=${!url_var}
  if [ "$endpoint" = sign-in ]; then
    rps "" "${base}graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=$player"
    return
  fi
  local post=()
  if [ "${extra%% *}" = POST ]; then
    post=(-s "$(dirname "$0")/post.lua" -- "${extra#POST }")
    extra=""
  fi
  [ "$endpoint" = load-shop.php ] || query="&fbid="
  case "$who" in
    random | running | finished)
      if [ "$side" = seeded ]; then
        local half=$who
        [ "$who" = random ] && half=""
        rps "" "${base}$endpoint?force${extra}" -s "$(dirname "$0")/players.lua" -- "$players" $half
        return
      fi
      who=player ;;
  esac
  local fbid=$player
  [ "$who" = finisher ] && fbid=$finisher
  [ -n "$query" ] && query="&fbid=$fbid"
  rps "${tokens[$side.$who]}" "${base}$endpoint?force$query${extra}" "${post[@]}"
}

echo "lumora-server with the demo world alone and with $players players more," \
  "$connections connections, ${seconds}s each; server on cpus $server_cpus, wrk on $client_cpus"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-24s %-9s %12s %12s %7s\n' endpoint who empty "$players" ratio
for c in "${cases[@]}"; do
  [[ $c =~ ${CASES:-.} ]] || continue
  read -r endpoint who extra <<<"$c"
  [ -z "${ONLY:-}" ] || [[ "$endpoint $who" =~ $ONLY ]] || continue
  extra=${extra:-}
  [ "$endpoint" = sign-in ] && extra=""
  empty_rps=$(measure empty "$endpoint" "$who" "$extra")
  seeded_rps=$(measure seeded "$endpoint" "$who" "$extra")
  ratio=$(awk -v a="${empty_rps%!}" -v b="${seeded_rps%!}" 'BEGIN { if (a > 0) printf "%.2f", b / a }')
  label=$endpoint
  [ "$endpoint" = ranking.php ] && label="ranking.php ${extra#&}"
  printf '%-24s %-9s %12s %12s %7s\n' "$label" "$who" "$empty_rps" "$seeded_rps" "$ratio"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "!: some answers were not 2xx (a refusal of the request itself, such as a 400)"
echo "random, running, finished: on the empty database the demo world's player; with $players" \
  "players, theirs at random (all, those still on the way, those finished)"
