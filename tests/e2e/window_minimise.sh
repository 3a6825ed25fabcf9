#!/usr/bin/env bash
# The window minimised and restored over and over under a virtual X server (tests/e2e/x11_minimise.py
# plays the window manager): on the main menu nothing is pushed; in a level the pause screen comes
# up, as its pause button brings it.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"
# Minimised while the menu waits, then while the level plays; the level may only stop at the pause
# screen, and well before 20 s of play without a touch could end it.
printf 'wait 3\nprint screens\npress UIMain.OnBtnPlay\nuntil screen panelPause 20\nprint screens\n' >"$dir/away.txt"

bash "$here/play_with_x11_helper.sh" "$corvalin" "$content" "$dir" away x11_minimise.py
minimised=$(cat "$dir/away.helper")
[ "${minimised:-0}" -ge 3 ] || { echo "FAIL: the window was minimised only ${minimised:-0} times"; exit 1; }
expected=$'screens panelMainMenu\nscreens panelGameMenu panelPause'
if [ "$(grep '^screens' "$dir/away.out")" != "$expected" ]; then
    echo "FAIL: the script printed: $(cat "$dir/away.out" "$dir/away.err")"
    exit 1
fi
echo "ok (minimised $minimised times)"
