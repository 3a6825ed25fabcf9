#!/usr/bin/env bash
# A private Redis for the online board: `start DIR [PORT]` runs redis-server with its data in DIR,
# on loopback, on PORT or a free port, with AOF on and fsync'd before each write is answered, and
# prints the port (also kept in DIR/port); `stop DIR` shuts it down. Used by `make server`, the
# tests' fixture and the benchmark.
set -euo pipefail
command=${1:?usage: board-redis.sh start|stop DIR [PORT]}
dir=${2:?usage: board-redis.sh start|stop DIR [PORT]}

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case $command in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    cat "$dir/port"
    exit 0
  fi
  port=${3:-$(free_port)}
  # appendfsync always: a submission answered 202 is on disk, so it survives a crash of Redis or
  # of the machine; "everysec" could lose the last second of accepted submissions.
  redis-server --bind 127.0.0.1 --port "$port" --dir "$dir" --daemonize yes --pidfile "$dir/pid" \
    --logfile "$dir/redis.log" --appendonly yes --appendfsync always --save "" >/dev/null
  for _ in $(seq 100); do
    if redis-cli -p "$port" ping 2>/dev/null | grep -q PONG; then
      echo "$port" >"$dir/port"
      echo "$port"
      exit 0
    fi
    sleep 0.05
  done
  echo "board-redis: Redis did not start on port $port (see $dir/redis.log)" >&2
  exit 1
  ;;
stop)
  [ -f "$dir/pid" ] || exit 0
  pid=$(cat "$dir/pid")
  if kill -0 "$pid" 2>/dev/null; then
    redis-cli -p "$(cat "$dir/port")" shutdown >/dev/null 2>&1 || kill "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
  rm -f "$dir/pid"
  ;;
*)
  echo "board-redis: unknown command $command" >&2
  exit 2
  ;;
esac
