#!/usr/bin/env bash
# Installs what the web page builds and is tested with: Debian's emscripten and Chromium, with
# fonttools (the fonts cut to the glyphs the game draws) and brotli (the bundle precompressed).
# Skips what is already there; needs root or sudo only when something is missing.
set -euo pipefail

packages=(emscripten chromium gzip python3 fonttools brotli)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# npm comes with the machine's Node.js; Debian's npm package would fight a Node.js from elsewhere.
if ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
