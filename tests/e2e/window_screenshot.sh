#!/usr/bin/env bash
# The game in a window under a virtual X server with Mesa's software OpenGL: the built-in player
# plays 600 frames, the frame is captured and checked. Also: without a display, one clear line.
# Arguments: the corvalin binary, the screenshot checker, the content file.
set -euo pipefail
corvalin=$1
check=$2
content=$3

source "$(dirname "$0")/window_test_start.sh"

# A relative name lands in the profile directory.
bash "$(dirname "$0")/xvfb_run.sh" 1280x1024x24 \
    "$corvalin" --content "$content" --autoplay --seed 1 --frames 600 --screenshot shot.png --profile-dir "$dir"
if [ ! -f "$dir/shot.png" ]; then
    echo "FAIL: no screenshot in the profile directory"
    exit 1
fi
"$check" "$dir/shot.png" "$content"

# No display: one line that says so and names --headless, status 1.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$corvalin" --content "$content" --profile-dir "$dir" 2>&1 >/dev/null)
status=$?
set -e
echo "without a display: status $status: $message"
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] ||
    ! grep -q "no display" <<<"$message" || ! grep -q -- "--headless" <<<"$message"; then
    echo "FAIL: expected one line about the missing display and --headless, and status 1"
    exit 1
fi
echo "ok"
