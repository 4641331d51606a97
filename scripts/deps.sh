#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libx11-dev libgl-dev libegl-dev libgl1-mesa-dri libfreetype-dev libfontconfig-dev
  libpng-dev libjpeg-dev zlib1g-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev libzbar-dev libqrencode-dev
  xvfb xauth fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
