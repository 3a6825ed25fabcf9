#!/usr/bin/env bash
# Keys pressed in the window under a virtual X server (tests/e2e/x11_keys.py presses them through
# the server and the input method): Esc in a level brings the pause screen.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
fi

here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Nothing but the key pauses the level, and well before 20 s of play without a touch could end it.
printf 'press UIMain.OnBtnPlay\nuntil screen panelPause 20\nprint screens\n' >"$dir/escape.txt"

bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
    "$1" --content "$2" --seed 1 --profile-dir "$3" --script "$3/escape.txt" >"$3/escape.out" 2>"$3/escape.err" &
    game=$!
    python3 "$4/x11_keys.py" Corvalin "$game" Escape >"$3/pressed.out"
    wait "$game"' bash "$corvalin" "$content" "$dir" "$here" || {
    echo "FAIL: the run ended with status $?: $(cat "$dir/escape.out" "$dir/escape.err")"
    exit 1
}
pressed=$(cat "$dir/pressed.out")
[ "${pressed:-0}" -ge 1 ] || { echo "FAIL: Esc was never pressed"; exit 1; }
if [ "$(grep '^screens' "$dir/escape.out")" != "screens panelGameMenu panelPause" ]; then
    echo "FAIL: the script printed: $(cat "$dir/escape.out" "$dir/escape.err")"
    exit 1
fi
echo "ok (Esc pressed $pressed times)"
