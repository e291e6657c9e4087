#!/usr/bin/env bash
# Installs the Debian packages only the peer benchmarks need; skips what is present. Tests never need these.
set -euo pipefail

# Core and imgproc headers and libraries; the all-modules package would pull in a second GUI toolkit.
packages=(libopencv-imgproc-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
