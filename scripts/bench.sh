#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: each operation of the budget
# (bench/budget.txt) with its size, its median ratio over pairs against its baseline (or its
# median time), the range of the ratios, its target, and whether the baseline is a floor.
# Exits non-zero only when a median misses its target. Extra arguments go to the benchmark
# program (for example --benchmark_filter=Export).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/bench/tessel_bench" --benchmark_color=false "$@"
