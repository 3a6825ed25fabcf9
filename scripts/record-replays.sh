#!/usr/bin/env bash
# Re-records every replay of the regression corpus (tests/replays/) from its recipe in
# tests/replays/recipes.txt and rewrites its expected result (the JSON line of `corvalin verify`).
# Run it (`make replays`) after an intended change of play, and commit what changed.
# Usage: scripts/record-replays.sh [CORVALIN]   (default: build/dev/app/corvalin)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corvalin=${1:-$root/build/dev/app/corvalin}
folder=$root/tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The profile record of a player who starts at LEVEL with TOKENS continue tokens and DIAMONDS.
# The tokens' day lies far ahead: no day of the recording refills them, whatever its date.
write_profile() {
    python3 - "$1" "$2" "$3" "$4" <<'PY'
import json, sys
path, level, tokens, diamonds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
record = {"level": level - 1, "diamond": diamonds, "musicOn": True, "effectOn": True,
          "mouseSensitivity": 5, "unlockBall": [True] + [False] * 7,
          "unlockEffect": [True] + [False] * 5, "ballMaterial": 0, "ballEffect": 0, "daySign": 0,
          "preDaySign": 0, "bestScore": 0, "noad": False, "preGetDayLife": 3000000, "dayLife": tokens}
with open(path, "w") as f:
    json.dump({"gdata": json.dumps(record, separators=(",", ":"))}, f)
PY
}

recorded=0
while read -r name seed level tokens diamonds kind what; do
    [[ -z $name || $name == \#* ]] && continue
    profile=$work/$name
    mkdir -p "$profile"
    write_profile "$profile/prefs.json" "$level" "$tokens" "$diamonds"
    case "$kind" in
        autoplay) play=(--autoplay --levels "$what") ;;
        script) play=(--script "$folder/$what") ;;
        *) echo "recipes.txt: $name: expected autoplay N or script FILE, got '$kind'" >&2; exit 2 ;;
    esac
    if ! "$corvalin" --headless "${play[@]}" --seed "$seed" --profile-dir "$profile" \
        --record "$folder/$name.cvr" >"$work/$name.out" 2>&1; then
        echo "$name: the recording run failed:" >&2
        cat "$work/$name.out" >&2
        exit 1
    fi
    "$corvalin" verify "$folder/$name.cvr" >"$folder/$name.expected"
    echo "$name: $(cat "$folder/$name.expected")"
    recorded=$((recorded + 1))
done <"$folder/recipes.txt"
echo "$recorded replays recorded in $folder"
