#!/usr/bin/env bash
# Runs a command under a virtual X server and exits with the command's own status. xvfb-run
# itself sometimes fails to remove its temporary folder when several run at once, and then exits
# 5 whatever the command did; its own complaint is left out of standard error too.
# Usage: xvfb_run.sh SCREEN COMMAND [ARGS...]   (SCREEN as WIDTHxHEIGHTxDEPTH)
set -uo pipefail
screen=$1
shift
status_file=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$status_file" "$errors"' EXIT
xvfb-run -a -s "-screen 0 $screen" bash -c '"${@:2}"; echo $? >"$1"' bash "$status_file" "$@" 2>"$errors"
xvfb_status=$?
grep -v '^xvfb-run: error: problem while cleaning up' "$errors" >&2
status=$(cat "$status_file")
exit "${status:-$xvfb_status}"
