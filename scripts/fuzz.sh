#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) in out/fuzz and runs each for a set time, all at
# once, on its seeds in reliability/fuzz/corpus/ and what earlier runs kept
# in out/fuzz/corpus/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]   (default: 30 s, every target)
# Targets: store lang scene script module. A finding is kept as
# out/fuzz/TARGET-crash-... (or -leak-, -timeout-); replay it with
# out/fuzz/reliability/vaultmere_fuzz_TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(store lang scene script module)
bash scripts/deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B out/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVM_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
ninja -C out/fuzz "${targets[@]/#/vaultmere_fuzz_}"
echo "== fuzz: ${targets[*]}, ${seconds} s each"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "out/fuzz/corpus/$t"
  rm -f out/fuzz/"$t"-sanitizer.*
  # The game's own messages about bad input come by the thousand, so the
  # target's stderr is closed; the sanitizers write their reports to files.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:log_path=out/fuzz/$t-sanitizer \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:log_path=out/fuzz/$t-sanitizer \
    out/fuzz/reliability/vaultmere_fuzz_$t -max_total_time="$seconds" -timeout=60 \
    -rss_limit_mb=4096 -artifact_prefix="out/fuzz/$t-" -close_fd_mask=2 -print_final_stats=1 \
    "out/fuzz/corpus/$t" "reliability/fuzz/corpus/$t" >"out/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -Eo '#[0-9]+.*(DONE|pulse).*exec/s: [0-9]+' "out/fuzz/$t.log" | tail -1)"
  else
    failed+=("$t")
    echo "fuzz $t: FAILED (out/fuzz/$t.log)"
    cat out/fuzz/"$t"-sanitizer.* 2>/dev/null | head -60 || true
    grep -E -A20 'ERROR|fuzz:' "out/fuzz/$t.log" | head -40 || tail -40 "out/fuzz/$t.log"
    ls out/fuzz/"$t"-crash-* out/fuzz/"$t"-leak-* out/fuzz/"$t"-timeout-* out/fuzz/"$t"-oom-* 2>/dev/null || true
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in ${failed[*]}"; exit 1; }
echo "fuzz: no findings"
