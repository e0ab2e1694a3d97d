#!/usr/bin/env bash
# Installs every Debian package the game, its tools, tests and benchmarks need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgles-dev libegl1-mesa-dev
  libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libopenal-dev libvorbis-dev
  libfreetype-dev libharfbuzz-dev libstb-dev libtinygltf-dev
  nlohmann-json3-dev libcli11-dev libssl-dev libfmt-dev libglm-dev libfribidi-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xauth time
  xdotool x11-apps netpbm
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
