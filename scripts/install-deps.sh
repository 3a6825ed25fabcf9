#!/usr/bin/env bash
# Installs the Debian packages Corvalin builds, runs and tests with, and any packages named as
# arguments (`make fuzz` adds clang's). Skips what is already there; needs root or sudo only when
# something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev libcli11-dev libcpp-httplib-dev
  libglfw3-dev libgl-dev libepoxy-dev libgl1-mesa-dri libopenal-dev libasound2-dev
  fonts-dejavu-core xvfb xauth libxtst6 python3
  libcpp-httplib-dev libhiredis-dev libssl-dev redis-server wrk curl
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
