#!/usr/bin/env bash
# The test ads in a window under a virtual X server: a script waits for both banners and writes
# the last frame; another opens the store and plays its video, and the frame is written while the
# ad is on screen. Each picture is checked.
# Arguments: the corvalin binary, the ad screenshot checker.
set -euo pipefail
corvalin=$1
check=$2

source "$(dirname "$0")/window_test_start.sh"

printf 'wait 2.5\n' >"$dir/banners.txt"
printf 'wait 2.5\npress UIMain.OnBtnShop\npress UIStore.OnBtnStorePlayAd\nwait 2\n' >"$dir/video.txt"

for shot in banners video; do
    bash "$(dirname "$0")/xvfb_run.sh" 1280x1024x24 \
        "$corvalin" --seed 1 --ads admob=fill,applovin=fill --script "$dir/$shot.txt" --screenshot "$shot.png" \
        --profile-dir "$dir/profile" >"$dir/$shot.log" 2>&1 || { cat "$dir/$shot.log"; exit 1; }
    "$check" "$shot" "$dir/profile/$shot.png"
done
