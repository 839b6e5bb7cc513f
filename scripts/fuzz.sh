#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]   (default 60 s, every target)
# Findings are written to build-fuzz/findings/; each one fixed is kept as a test case.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_BUILD_FUZZ=ON -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=OFF >/dev/null
# Only the fuzz targets and what they use: a shared library does not link with the sanitizers.
cmake --build "$root/build-fuzz" -j "$(nproc)" --target fuzzers
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$root"/build-fuzz/fuzz/fuzz_*; do [ -f "$t" ] && [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
mkdir -p "$root/build-fuzz/findings"
status=0
for t in "${targets[@]}"; do
  corpus="$root/build-fuzz/corpus/$t"
  seeds="$root/fuzz/seeds/$t"
  mkdir -p "$corpus"
  echo "== $t: ${seconds}s"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  if ! QT_QPA_PLATFORM=offscreen "$root/build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$root/build-fuzz/findings/$t-" -print_final_stats=1 "${args[@]}" 2>"$root/build-fuzz/$t.log"; then
    echo "   FOUND a fault: see build-fuzz/$t.log and build-fuzz/findings/"; status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$root/build-fuzz/$t.log" | tail -2 | sed 's/^/   /'
  fi
done
exit $status
