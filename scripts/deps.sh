#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, where
# they are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libharfbuzz-dev libfontconfig-dev libfreetype-dev libpng-dev
  fonts-noto-core fonts-noto-ui-core fonts-noto-cjk
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
