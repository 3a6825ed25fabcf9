#!/usr/bin/env bash
# Frame times of the window with the store open, on Mesa's software renderer at 540x960 on two
# cores: the main menu for comparison, the ball page (eight mesh icons, locks, prices) and the
# effect page (six live effect previews). Each page is held for 20 s of game time; the window's
# --stats prints the median and 95th percentile of all frames of the run.
# Usage: bench/store_window.sh [build/release/app/corvalin]
set -euo pipefail
corvalin=${1:-build/release/app/corvalin}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf 'wait 20\n' >"$dir/menu.txt"
printf 'press UIMain.OnBtnShop\nwait 20\n' >"$dir/balls.txt"
printf 'press UIMain.OnBtnShop\npress UIStore.OnBtnEffects\nwait 20\n' >"$dir/effects.txt"
for page in menu balls effects; do
    rm -rf "$dir/profile"
    printf '%-8s ' "$page"
    LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24" \
        "$corvalin" --seed 1 --profile-dir "$dir/profile" --script "$dir/$page.txt" --stats 2>&1 |
        grep "^frame time"
done
