#!/usr/bin/env bash
# Builds and runs every benchmark; prints each operation as a ratio against its baseline
# measured in the same run. Extra arguments go to the benchmark program (for example
# --benchmark_filter=Open).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/bench/tessel_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_color=false "$@"
