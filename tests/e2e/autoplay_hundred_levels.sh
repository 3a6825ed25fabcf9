#!/usr/bin/env bash
# The built-in player through the real screens, from a fresh profile: it passes levels 1 to 100
# (NEXT then starts level 101) and fails no level more than five times.
# Arguments: the corvalin binary, the content file, the seed.
set -euo pipefail
corvalin=$1
content=$2
seed=$3

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
"$corvalin" --headless --autoplay --levels 100 --seed "$seed" --content "$content" --profile-dir "$dir" \
    >"$dir/run.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: status $status"
    tail -5 "$dir/run.txt"
    exit 1
fi
passed=$(grep -cE '^level [0-9]+ passed' "$dir/run.txt" || true)
worst=$(awk '$1 == "level" && $3 == "failed" { fails[$2]++ } END {
    w = 0; at = "-"; for (l in fails) if (fails[l] > w) { w = fails[l]; at = l }; print w " " at }' "$dir/run.txt")
echo "seed $seed: $passed levels passed; most fails on one level: ${worst% *} (level ${worst#* })"
grep -q '\\"level\\":100,' "$dir/prefs.json" || { echo "FAIL: the profile does not hold level 100"; exit 1; }
[ "$passed" -eq 100 ] || { echo "FAIL: expected 100 levels passed"; exit 1; }
[ "${worst% *}" -le 5 ] || { echo "FAIL: more than five fails on level ${worst#* }"; exit 1; }
echo "ok"
