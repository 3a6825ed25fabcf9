#!/usr/bin/env bash
# A script played in the window under a virtual X server: it presses through the real screens,
# its last frame is written, and a failed step exits 3 as it does headless.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"
window() { bash "$here/xvfb_run.sh" 720x1280x24 "$corvalin" --content "$content" --seed 1 --profile-dir "$dir" "$@"; }

printf 'print screens\n' >"$dir/menu.txt"
printf 'press UIMain.OnBtnPlay\nwait 1\npress UIGame.OnBtnPause\nprint screens\n' >"$dir/pause.txt"
printf 'press UIMain.OnBtnPlay\nwait 0.5\npress UIPause.OnBtnHome\n' >"$dir/bad.txt"

window --script "$dir/menu.txt" --screenshot menu.png >"$dir/menu.out"
window --script "$dir/pause.txt" --screenshot pause.png >"$dir/pause.out"
grep -qx "screens panelMainMenu" "$dir/menu.out" || { echo "FAIL: menu script printed: $(cat "$dir/menu.out")"; exit 1; }
grep -qx "screens panelGameMenu panelPause" "$dir/pause.out" ||
    { echo "FAIL: pause script printed: $(cat "$dir/pause.out")"; exit 1; }
for shot in menu pause; do
    # A blank or one-colour frame compresses to a few kilobytes.
    size=$(stat -c %s "$dir/$shot.png" 2>/dev/null || echo 0)
    [ "$size" -gt 20000 ] || { echo "FAIL: $shot.png is missing or blank ($size bytes)"; exit 1; }
done
if cmp -s "$dir/menu.png" "$dir/pause.png"; then
    echo "FAIL: the pause screen's frame is the main menu's"
    exit 1
fi

set +e
window --script "$dir/bad.txt" >/dev/null 2>"$dir/bad.err"
status=$?
message=$(grep -v '^audio:' "$dir/bad.err")
set -e
if [ "$status" -ne 3 ] || [ "$message" != "script line 3: press UIPause.OnBtnHome: not on the screen on top (panelGameMenu)" ]; then
    echo "FAIL: a failed step in the window: status $status: $message"
    exit 1
fi

# A TERM while steps are left: the window closes with a save, the line reached and status 3.
printf 'press UIMain.OnBtnPlay\nprint screens\nwait 3600\nprint profile\n' >"$dir/long.txt"
set +e
bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
    "$1" --content "$2" --seed 1 --profile-dir "$3" --script "$3/long.txt" >"$3/long.out" 2>"$3/long.err" &
    game=$!
    for _ in $(seq 300); do grep -qx "screens panelGameMenu" "$3/long.out" && break; sleep 0.1; done
    kill -TERM "$game"
    wait "$game"' bash "$corvalin" "$content" "$dir"
status=$?
message=$(grep -v '^audio:' "$dir/long.err")
set -e
if [ "$status" -ne 3 ] || [ "$message" != "script line 3: stopped before the end" ] || [ ! -s "$dir/prefs.json" ]; then
    echo "FAIL: a TERM during a script in the window: status $status: $message"
    exit 1
fi
echo "ok"
