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

# F12 takes the same picture. The key goes in once the script has paused the level; the run is
# stopped (as Ctrl-C would) two seconds after the picture appears, its last frame written: the
# pause screen once more, the flash gone.
printf 'press UIMain.OnBtnPlay\nwait 0.5\npress UIGame.OnBtnPause\nprint screens\nwait 3600\n' >"$dir/key.txt"
mkdir "$dir/key"
set +e
bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
    "$1" --content "$2" --seed 1 --profile-dir "$3/key" --script "$3/key.txt" --screenshot "$3/key.png" \
        >"$3/key.out" 2>"$3/key.err" &
    game=$!
    for _ in $(seq 300); do grep -q "panelPause" "$3/key.out" && break; sleep 0.1; done
    python3 "$4/x11_keys.py" Corvalin "$game" F12 1 >"$3/key.helper"
    for _ in $(seq 100); do compgen -G "$3/key/sc*.png" >/dev/null && break; sleep 0.1; done
    sleep 2
    kill -TERM "$game"
    wait "$game"' bash "$corvalin" "$content" "$dir" "$here"
set -e
pictures=("$dir"/key/sc*.png)
if [ "$(cat "$dir/key.helper")" != 1 ] || [ "${#pictures[@]}" -ne 1 ] || [ ! -f "$dir/key.png" ]; then
    echo "FAIL: F12 pressed $(cat "$dir/key.helper") times: ${#pictures[@]} pictures; $(cat "$dir/key.out" "$dir/key.err")"
    exit 1
fi
"$check" "${pictures[0]}" "$dir/key.png"
