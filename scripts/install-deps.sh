#!/usr/bin/env bash
# Installs every Debian package the build, tests, benchmarks and built-in fonts need; skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libvips-tools
  xvfb xauth xdotool
  g++-aarch64-linux-gnu qt6-base-dev:arm64 libjpeg62-turbo-dev:arm64
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-freefont-ttf fonts-urw-base35
  fonts-comic-neue fonts-cantarell fonts-lato fonts-open-sans fonts-crosextra-caladea
  fonts-crosextra-carlito fonts-roboto-slab fonts-tomsontalks fonts-texgyre
  fonts-bebas-neue fonts-comfortaa fonts-dancingscript fonts-yanone-kaffeesatz fonts-kristi fonts-lobster
  fonts-fantasma fonts-leckerli-one fonts-blankenburg fonts-kaushanscript fonts-cherrybomb
  fonts-gotico-antiqua fonts-f500 fonts-sixtyfour
)

. "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh"
# The 64-bit ARM compile check takes Qt's and the JPEG library's arm64 headers from Debian's multiarch packages.
add_architecture arm64
install_missing "${packages[@]}"
