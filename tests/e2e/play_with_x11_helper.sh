#!/usr/bin/env bash
# Plays a script in the window under a virtual X server while an X11 helper of tests/e2e acts on
# the window from outside, as a player or a window manager would.
# Usage: play_with_x11_helper.sh CORVALIN CONTENT DIR NAME HELPER.py [HELPER ARGS...]
# Plays DIR/NAME.txt; the game's output goes to DIR/NAME.out and .err, the helper's to
# DIR/NAME.helper. Exits 1 with the game's output if the game or the helper fails.
set -euo pipefail
corvalin=$1 content=$2 dir=$3 name=$4 helper=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
    "$1" --content "$2" --seed 1 --profile-dir "$3" --script "$3/$4.txt" >"$3/$4.out" 2>"$3/$4.err" &
    game=$!
    python3 "$5" Corvalin "$game" "${@:6}" >"$3/$4.helper"
    wait "$game"' bash "$corvalin" "$content" "$dir" "$name" "$here/$helper" "$@" || {
    echo "FAIL: the run ended with status $?: $(cat "$dir/$name.out" "$dir/$name.err")"
    exit 1
}
