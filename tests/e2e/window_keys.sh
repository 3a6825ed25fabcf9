#!/usr/bin/env bash
# Keys pressed in the window under a virtual X server (tests/e2e/x11_keys.py presses them through
# the server and the input method): Esc in a level brings the pause screen.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"
# Nothing but the key pauses the level, and well before 20 s of play without a touch could end it.
# The helper presses Esc every 0.3 s while the game runs, and Esc on the pause screen leaves it:
# the script ends the moment the pause is on top, and fails (status 3) if it never is.
printf 'press UIMain.OnBtnPlay\nuntil screen panelPause 20\n' >"$dir/escape.txt"

bash "$here/play_with_x11_helper.sh" "$corvalin" "$content" "$dir" escape x11_keys.py Escape
pressed=$(cat "$dir/escape.helper")
[ "${pressed:-0}" -ge 1 ] || { echo "FAIL: Esc was never pressed"; exit 1; }
echo "ok (Esc pressed $pressed times)"
