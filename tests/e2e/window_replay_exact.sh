#!/usr/bin/env bash
# A game played in the window under a virtual X server, with the real frame times of its loop,
# while an X11 helper resizes the window or takes its focus, minimises it and holds a key; then
# its replay played headless. The digests of the game's state (every 60 frames) must be the same.
# Arguments: the corvalin binary, the content file.
set -euo pipefail
corvalin=$1
content=$2

source "$(dirname "$0")/window_test_start.sh"

# The first frame whose digest differs, or the one that only one run has.
compare_digests() {
    local played=$1 replayed=$2 case=$3
    [ -s "$played" ] || { echo "FAIL ($case): the window wrote no digests"; exit 1; }
    local first
    first=$(paste -d'|' "$played" "$replayed" | awk -F'|' '$1 != $2 { print (NR); exit }')
    if [ -n "$first" ]; then
        echo "FAIL ($case): the replay differs from the game first at digest line $first:"
        echo "  played:   $(sed -n "${first}p" "$played")"
        echo "  replayed: $(sed -n "${first}p" "$replayed")"
        exit 1
    fi
    echo "$case: $(wc -l <"$played") digests identical, the last: $(tail -1 "$played")"
}

# One game: ARGS... of the window's run; the helper's MODE unsettles it meanwhile.
play_and_replay() {
    local case=$1 mode=$2
    shift 2
    mkdir -p "$dir/$case"
    bash "$here/xvfb_run.sh" 720x1280x24 bash -c '
        "$1" --content "$2" --profile-dir "$3" --record "$3/game.cvr" --digests "$3/played.dig" "${@:6}" \
            >"$3/game.out" 2>"$3/game.err" &
        game=$!
        python3 "$4" Corvalin "$game" "$5" >"$3/helper.out"
        wait "$game"' bash "$corvalin" "$content" "$dir/$case" "$here/x11_unsettle.py" "$mode" "$@" || {
        echo "FAIL ($case): the window's run ended with status $?: $(cat "$dir/$case/game.err")"
        exit 1
    }
    local rounds
    rounds=$(cat "$dir/$case/helper.out")
    # The script waits for the away rounds' first minimise, their fourth round.
    [ "${rounds:-0}" -ge 4 ] || { echo "FAIL ($case): the helper made only ${rounds:-0} rounds"; exit 1; }
    "$corvalin" --content "$content" replay "$dir/$case/game.cvr" --digests "$dir/$case/replayed.dig" \
        >"$dir/$case/replay.out" 2>&1 || {
        echo "FAIL ($case): the replay did not end as recorded: $(tail -3 "$dir/$case/replay.out")"
        exit 1
    }
    compare_digests "$dir/$case/played.dig" "$dir/$case/replayed.dig" "$case ($rounds rounds of $mode)"
}

# The built-in player through two levels while the window changes size under it.
play_and_replay autoplay-resized resize --autoplay --levels 2 --seed 3

# A script, a held arrow key through the X server, the focus lost and the window minimised.
# The helper's first minimise (its fourth round) pauses the level; the tower is read then, after
# three rounds of the held arrow, and the game goes on a while under the pause screen.
printf 'press UIMain.OnBtnPlay\nuntil screen panelPause 600\nprint tower\nwait 20\n' >"$dir/keys.txt"
play_and_replay script-away away --script "$dir/keys.txt" --seed 5
# The key reached the game (nothing else turns the tower), so the replay had it to play.
tower=$(grep '^tower ' "$dir/script-away/game.out" || true)
if [ -z "$tower" ] || [ "$tower" = "tower 0.0" ]; then
    echo "FAIL (script-away): the held arrow never turned the tower (${tower:-no tower printed})"
    exit 1
fi
