#!/usr/bin/env bash
# The pause screen's PHOTO in the window under a virtual X server: the picture lands in the
# profile directory and shows the game without the pause screen; the frames after it flash.
# Arguments: the corvalin binary, the capture checker, the content file.
set -euo pipefail
corvalin=$1
check=$2
content=$3

source "$(dirname "$0")/window_test_start.sh"
photo='press UIMain.OnBtnPlay\nwait 0.5\npress UIGame.OnBtnPause\npress ScreenCaptureUtil.onBtnClickCapture\n'
# Two seconds on, the flash and the note are gone: the frame shows the pause screen alone.
printf "${photo}wait 2\n" >"$dir/paused.txt"
printf "${photo}wait 0.05\n" >"$dir/flash.txt"
for run in paused flash; do
    mkdir "$dir/$run"
    bash "$here/xvfb_run.sh" 720x1280x24 "$corvalin" --content "$content" --seed 1 --profile-dir "$dir/$run" \
        --script "$dir/$run.txt" --screenshot "$dir/$run.png" >"$dir/$run.out"
done
shopt -s nullglob
pictures=("$dir"/paused/sc*.png)
if [ "${#pictures[@]}" -ne 1 ]; then
    echo "FAIL: expected one picture sc*.png in the profile directory, found ${#pictures[@]}"
    exit 1
fi
"$check" "${pictures[0]}" "$dir/paused.png" "$dir/flash.png"
