#!/usr/bin/env bash
# The page's tests in Debian's Chromium, headless, against the page's server on 127.0.0.1.
# Playwright (playwright-core, no browser of its own) is installed once into build/web-test.
# With --bench it measures the page instead (bench/web/measure.mjs).
# Exit 77 (skipped) when the page is not built or there is no Chromium: `make test` builds and
# installs both first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
page=${CORVALIN_PAGE_DIR:-$root/build/web}
if [ ! -f "$page/corvalin.wasm" ]; then
  echo "web page tests: no page in $page; run 'make web'"
  exit 77
fi
if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  echo "web page tests: no chromium on PATH; scripts/install-web-deps.sh installs it"
  exit 77
fi
modules=$root/build/web-test
mkdir -p "$modules"
if ! cmp -s "$root/tests/web/package.json" "$modules/package.json" || [ ! -d "$modules/node_modules/playwright-core" ]; then
  cp "$root/tests/web/package.json" "$modules/package.json"
  (cd "$modules" && npm install --no-audit --no-fund --loglevel=error)
fi
export CORVALIN_WEB_MODULES=$modules CORVALIN_PAGE_DIR=$page
if [ "${1:-}" = "--bench" ]; then
  exec node "$root/bench/web/measure.mjs"  # the page's figures instead of its tests
fi
exec node --test --test-reporter=tap "$root/tests/web/page.test.mjs"
