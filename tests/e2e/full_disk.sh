#!/bin/bash
# The game on a tiny file system that fills up, and in a folder that turns read-only, while it
# runs: the record on disk stays whole, one line says so, the game goes on and saves again once it
# can, and a run whose last save failed exits 5 naming the file. Mounting needs root, and the game
# runs as an ordinary user so that the folder's mode binds it; skipped (77) where that cannot be.
# Arguments: the corvalin binary.
set -u
corvalin=$1
mnt=$(mktemp -d)
if ! command -v setpriv >/dev/null || ! mount -t tmpfs -o size=256k,mode=0777 tmpfs "$mnt" 2>/dev/null; then
    echo "cannot mount a small file system here: skipped"
    rmdir "$mnt"
    exit 77
fi
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill -KILL $game 2>/dev/null; wait; umount "$mnt"; rmdir "$mnt"; rm -rf "$work"' EXIT
chmod 0777 "$work"
play() { exec setpriv --reuid=65534 --regid=65534 --clear-groups "$corvalin" --headless --autoplay --profile-dir "$dir" "$@"; }
dir=$mnt/profile
fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
level() { python3 -c 'import json,sys; print(json.loads(json.load(open(sys.argv[1]))["gdata"])["level"])' "$1"; }

(play --levels 1 --seed 1) >/dev/null 2>"$work/err" || fail "first run"
before=$(cat "$dir/prefs.json")

# Full: the run ends with status 5 and the record on disk as it was.
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
(play --levels 2 --seed 2) >/dev/null 2>"$work/err"
status=$?
[ $status -eq 5 ] || fail "a full disk gave status $status"
grep -q "^corvalin: progress not saved in $dir/prefs.json: " "$work/err" || fail "no line naming the file"
[ "$(grep -c '^profile: could not save' "$work/err")" -eq 1 ] || fail "not one line for the failing saves"
[ "$(cat "$dir/prefs.json")" = "$before" ] || fail "the record on disk changed"

# Room again while it runs: it saves again, and ends well.
(play --levels 100000 --seed 3) >/dev/null 2>"$work/err" &
game=$!
sleep 2
rm "$mnt/filler"
sleep 2
# The folder read-only for a while, then writable again.
chmod 0500 "$dir"
sleep 2
chmod 0700 "$dir"
sleep 2
kill -TERM $game
wait $game
status=$?
[ $status -eq 0 ] || fail "status $status once saving worked again"
[ "$(grep -c '^profile: could not save' "$work/err")" -eq 2 ] || fail "expected a line for the full disk and one for read-only"
[ "$(grep -c '^profile: saved again' "$work/err")" -eq 2 ] || fail "it did not save again both times"
grep -q "Permission denied" "$work/err" || fail "the read-only folder is not named as the reason"
[ "$(level "$dir/prefs.json")" -gt 1 ] || fail "no progress saved"
echo "full disk and read-only folder: ok"
