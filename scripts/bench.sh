#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: each operation of the budget
# (bench/budget.txt) with its size, its median ratio over pairs against its baseline (or its
# median time), the range of the ratios, its target, and whether the baseline is a floor.
# Exits non-zero only when a median misses its target. Extra arguments go to the benchmark
# programs (for example --benchmark_filter=Export).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
status=0
"$root/build/bench/tessel_bench" --benchmark_color=false "$@" || status=$?
# The library's dialog, in a program of its own (the library's layer and the program's are never
# linked together); it alternates operation and baseline and reports its median ratio itself.
"$root/build/bench/orvik_bench" --benchmark_color=false "$@" || status=$?
exit "$status"
