#!/usr/bin/env bash
# The longer fault tests: two writers of 1,000 items each, imports and restores killed at many
# points, and export, backup and restore under every cap on the file size from nothing to
# enough. The quick ones run in ctest (tests/faults). Each case runs on its own under a time
# limit and stops by itself.
# Usage: scripts/faults.sh [ROUNDS] [SECONDS_PER_CASE]   (default 12 kill points, 900 s)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-12}"
limit="${2:-900}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target faults_long faults_helper tessel >/dev/null

bin="$root/build/tests/faults_long"
runtime="$(mktemp -d)"
logs="$root/build/faults-logs"
mkdir -p "$logs"
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" FAULTS_ROUNDS="$rounds"

# "Suite.Case" for every case of the binary.
cases=$("$bin" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
passed=0
failed=0
for c in $cases; do
  log="$logs/$c.log"
  start=$(date +%s)
  if timeout --kill-after=10 "$limit" "$bin" --gtest_filter="$c" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "ok     $c ($(( $(date +%s) - start )) s)"
  else
    failed=$((failed + 1))
    echo "FAILED $c ($(( $(date +%s) - start )) s): see $log"
    grep -E "Failure|Expected|Which is|Value of|Actual|round" "$log" | head -20 | sed 's/^/    /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
