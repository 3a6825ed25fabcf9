# Sourced first by the window tests: skips the test (status 77) without a virtual X server, and
# sets `here` (this folder) and `dir` (a scratch folder removed on exit).
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
