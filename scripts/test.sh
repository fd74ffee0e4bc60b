#!/usr/bin/env bash
# Builds the game twice (warnings as errors; and with the address and
# undefined-behaviour sanitizers) and runs every test in both builds (the
# sanitizer build's include the short random walk), then runs each fuzz
# target for 30 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for kind in release asan; do
  flags=(-DVM_WERROR=ON)
  [ "$kind" = asan ] && flags+=(-DVM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  echo "== build: $kind"
  cmake -S . -B "out/$kind" -G Ninja "${flags[@]}" >/dev/null
  ninja -C "out/$kind"
  echo "== tests: $kind"
  ctest --test-dir "out/$kind" --output-on-failure -j "$jobs"
done
bash scripts/fuzz.sh 30
