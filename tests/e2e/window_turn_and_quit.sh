#!/usr/bin/env bash
# The desktop's keys under a virtual X server, pressed through the server as a player does: a held
# Right arrow turns the tower, and Esc on the main menu asks "Quit?", whose yes closes the game.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"
# Nothing else turns the tower: without the key it stays at 0 however long the ball bounces.
printf 'press UIMain.OnBtnPlay\nprint tower\nwait 30\nprint tower\n' >"$dir/turn.txt"
bash "$here/play_with_x11_helper.sh" "$corvalin" "$content" "$dir" turn x11_keys.py Right 1 100
angles=$(grep '^tower ' "$dir/turn.out" | tr '\n' ' ')
case "$angles" in
"tower 0.0 tower 0.0 ") echo "FAIL: the held key did not turn the tower ($angles)"; exit 1 ;;
"tower 0.0 tower "*) ;;
*) echo "FAIL: expected two angles from 0.0, got: $angles $(cat "$dir/turn.err")"; exit 1 ;;
esac

# Yes on the question closes the window at once, saved: the script still waiting on its third line
# says so and exits 3, as when the window is closed.
rm -f "$dir/prefs.json"
printf 'until screen panelQuit 60\npress UIQuit.OnBtnYes\nwait 600\nprint screens\n' >"$dir/quit.txt"
status=0
bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
    "$1" --content "$2" --seed 1 --profile-dir "$3" --script "$3/quit.txt" >"$3/quit.out" 2>"$3/quit.err" &
    game=$!
    python3 "$4" Corvalin "$game" Escape 1 >"$3/quit.helper"
    wait "$game"' bash "$corvalin" "$content" "$dir" "$here/x11_keys.py" || status=$?
[ "$status" -eq 3 ] || { echo "FAIL: quitting mid-script exited $status: $(cat "$dir/quit.out" "$dir/quit.err")"; exit 1; }
grep -q '^script line 3: stopped before the end$' "$dir/quit.err" || { echo "FAIL: $(cat "$dir/quit.err")"; exit 1; }
if grep -q '^screens' "$dir/quit.out"; then echo "FAIL: the game went on after yes"; exit 1; fi
[ -s "$dir/prefs.json" ] || { echo "FAIL: the profile was not saved on quitting"; exit 1; }
echo "ok ($angles; quit on yes)"
