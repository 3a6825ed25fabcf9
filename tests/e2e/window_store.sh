#!/usr/bin/env bash
# The store (both pages), its purchase dialog and the daily sign-in opened in the window by
# scripts under a virtual X server: each frame is a real picture and none is the main menu's.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"
window() {
    local name=$1
    shift
    printf '%s\n' "$@" "print screens" >"$dir/$name.txt"
    rm -rf "$dir/profile"
    bash "$(dirname "$0")/xvfb_run.sh" 720x1280x24 "$corvalin" --content "$content" --seed 1 --profile-dir "$dir/profile" \
        --script "$dir/$name.txt" --screenshot "$dir/$name.png" >"$dir/$name.out"
    grep "^screens " "$dir/$name.out"
}

expect() {
    local got=$1 want=$2
    [ "$got" = "$want" ] || { echo "FAIL: expected '$want', the script printed '$got'"; exit 1; }
}

expect "$(window menu 'wait 1')" "screens panelMainMenu"
expect "$(window store 'press UIMain.OnBtnShop' 'wait 1')" "screens panelMainMenu panelStore"
expect "$(window effects 'press UIMain.OnBtnShop' 'press UIStore.OnBtnEffects' 'wait 1')" \
    "screens panelMainMenu panelStore"
expect "$(window dobuy 'press UIMain.OnBtnShop' 'press UIStore.OnBtnUnlockBall 3' 'wait 1')" \
    "screens panelMainMenu panelStore panelDoBuy"
expect "$(window signin 'press UIMain.OnBtnDaySign' 'wait 1')" "screens panelMainMenu panelDaySign"

shots="menu store effects dobuy signin"
for shot in $shots; do
    # A blank or one-colour frame compresses to a few kilobytes.
    size=$(stat -c %s "$dir/$shot.png" 2>/dev/null || echo 0)
    [ "$size" -gt 20000 ] || { echo "FAIL: $shot.png is missing or blank ($size bytes)"; exit 1; }
done
for a in $shots; do
    for b in $shots; do
        if [ "$a" \< "$b" ] && cmp -s "$dir/$a.png" "$dir/$b.png"; then
            echo "FAIL: the $a and $b frames are the same picture"
            exit 1
        fi
    done
done
echo "ok"
