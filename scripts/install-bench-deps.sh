#!/usr/bin/env bash
# Installs the Debian packages only the peer benchmarks need; skips what is present. Tests never need these.
set -euo pipefail

# Core and imgproc headers and libraries; the all-modules package would pull in a second GUI toolkit.
# libvips's headers and library, so the open and save peers run in the benchmark's own process.
packages=(libopencv-imgproc-dev libvips-dev)

. "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh"
install_missing "${packages[@]}"
