#!/usr/bin/env bash
# Installs the Debian packages only the peer benchmarks need; skips what is present. Tests never need these.
set -euo pipefail

# Core and imgproc headers and libraries; the all-modules package would pull in a second GUI toolkit.
packages=(libopencv-imgproc-dev)

. "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh"
install_missing "${packages[@]}"
