#!/usr/bin/env bash
# Builds and runs every benchmark; prints each operation as a ratio against its baseline
# measured in the same run. Extra arguments go to the benchmark program (for example
# --benchmark_filter=Open).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/build/bench/tessel_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_color=false "$@"
# The library's dialog: each run alternates operation and baseline and reports the median of
# the pairs' ratios itself.
exec "$root/build/bench/orvik_bench" --benchmark_color=false "$@"
