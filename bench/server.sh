#!/usr/bin/env bash
# The board service under load from wrk: board reads (goal: at least 20,000 a second with p99
# under 10 ms, the service on two cores) and submissions queued for the verifiers. Its own Redis
# (BUILD/bench-redis, AOF fsync'd on every write as in service) and a board of 10,000 players.
set -euo pipefail
build=${1:-build/release}
seconds=${BENCH_SECONDS:-10}
root="$(cd "$(dirname "$0")/.." && pwd)"
redis_dir="$build/bench-redis"
rm -rf "$redis_dir"
redis_port=$(bash "$root/scripts/board-redis.sh" start "$redis_dir")
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  bash "$root/scripts/board-redis.sh" stop "$redis_dir"
  rm -rf "$work" "$redis_dir"
}
trap cleanup EXIT

cores=$(nproc)
service_cpus=0,1
load_cpus=$([ "$cores" -ge 4 ] && echo 2-$((cores - 1)) || echo 0-$((cores - 1)))
taskset -c "$service_cpus" "$build/server/corvalin-board" serve --port "$port" --redis-port "$redis_port" \
  --prefix bench --threads 64 --address-limit 0 --player-limit 0 >"$work/service.log" 2>&1 &
server_pid=$!
url="http://127.0.0.1:$port"
for _ in $(seq 100); do curl -sf "$url/v1/boards/best?top=1" >/dev/null && break; sleep 0.05; done

# 10,000 players on the board, straight into Redis.
python3 - <<'PY' | redis-cli -p "$redis_port" --pipe >/dev/null
import sys
def cmd(*args):
    out = "*%d\r\n" % len(args)
    for a in args:
        a = str(a)
        out += "$%d\r\n%s\r\n" % (len(a.encode()), a)
    sys.stdout.write(out)
for i in range(1, 10001):
    cmd("ZADD", "bench:{best}:board", (i * 7919) % 100000, i)
    cmd("HSET", "bench:{best}:names", i, "Player %d" % i)
    cmd("HSET", "bench:{best}:dates", i, 1767225600)
PY

token=$(curl -sf -H 'Content-Type: application/json' -d '{"name":"Bench"}' "$url/v1/players" |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["token"])')
cat >"$work/submit.lua" <<LUA
local counter = 0
local prefix = ""
function setup(thread) thread:set("tid", tostring(math.random(1, 1000000000))) end
function init() prefix = tid end
request = function()
  counter = counter + 1
  local body = '{"submission":"' .. prefix .. '-' .. counter .. '","score":1234,"replay":"c2NvcmUgMTIzNA=="}'
  return wrk.format("POST", "/v1/scores", {["Authorization"] = "Bearer $token", ["Content-Type"] = "application/json"}, body)
end
LUA

run() {
  local name=$1
  shift
  local out
  out=$(taskset -c "$load_cpus" wrk --latency "$@")
  local rate p99
  rate=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  printf '%-28s %12s req/s   p99 %8s\n' "$name" "$rate" "$p99"
}

echo "corvalin-board on cores $service_cpus, wrk on $load_cpus, ${seconds} s each"
run "board top 10 (goal 20000)" -t2 -c32 -d"${seconds}s" "$url/v1/boards/best?top=10"
run "board top 100" -t2 -c32 -d"${seconds}s" "$url/v1/boards/best?top=100"
run "board around a player" -t2 -c32 -d"${seconds}s" "$url/v1/boards/best?around=5000&n=5"
run "submissions queued" -t2 -c16 -d"${seconds}s" -s "$work/submit.lua" "$url/v1/scores"
echo "queued: $(redis-cli -p "$redis_port" XLEN bench:submissions) submissions in the stream"
