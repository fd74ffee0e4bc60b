#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game
# (e.g. --fullscreen, --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B out/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C out/release vaultmere
exec out/release/vaultmere "$@"
