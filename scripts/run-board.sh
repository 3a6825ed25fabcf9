#!/usr/bin/env bash
# The online board on this machine: its own Redis (BUILD/board-redis, loopback, AOF on) and
# corvalin-board in front of it on 127.0.0.1:BOARD_PORT (8090), allowing the local page's origin.
# Without a command it serves until Ctrl-C; with one (after BUILD), it runs the command while the
# board serves and stops both after it. Either way the Redis it started is stopped at the end.
set -euo pipefail
build=${1:-build/release}
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
port=${BOARD_PORT:-8090}
workers=${BOARD_WORKERS:-2}
redis_dir="$build/board-redis"
redis_port=$(bash "$root/scripts/board-redis.sh" start "$redis_dir")
server_pid=
stop_all() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  bash "$root/scripts/board-redis.sh" stop "$redis_dir"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
"$build/server/corvalin-board" serve --port "$port" --redis-port "$redis_port" --workers "$workers" \
  --allow-origin http://localhost:8080 &
server_pid=$!
for _ in $(seq 100); do
  curl -sf "http://127.0.0.1:$port/v1/boards/best?top=1" >/dev/null 2>&1 && break
  kill -0 "$server_pid" 2>/dev/null || { echo "run-board: the service did not start" >&2; exit 1; }
  sleep 0.05
done
echo "The board: http://127.0.0.1:$port/ (Redis on 127.0.0.1:$redis_port, data in $redis_dir)"
if [ $# -gt 0 ]; then
  "$@"
else
  wait "$server_pid"
fi
