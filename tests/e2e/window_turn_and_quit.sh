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

# Yes on the question ends the run at once, saved: the script's last line is never reached.
rm -f "$dir/prefs.json"
printf 'until screen panelQuit 60\npress UIQuit.OnBtnYes\nwait 600\nprint screens\n' >"$dir/quit.txt"
bash "$here/play_with_x11_helper.sh" "$corvalin" "$content" "$dir" quit x11_keys.py Escape 1
if grep -q '^screens' "$dir/quit.out"; then echo "FAIL: the game went on after yes"; exit 1; fi
[ -s "$dir/prefs.json" ] || { echo "FAIL: the profile was not saved on quitting"; exit 1; }
echo "ok ($angles; quit on yes)"
