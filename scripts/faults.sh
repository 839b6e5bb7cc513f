#!/usr/bin/env bash
# The longer fault tests: two writers of 1,000 items each, imports and restores killed at many
# points (restores also right after their last rename), backups taken while the program or the
# browser dialog saves items, and export, backup and restore under every cap on the file size
# and on a real small file system with every amount of free space from nothing to enough, and an
# import of a hostile favourites folder (pipes, device links, a 1 GiB file, links out of the
# folder and folders linked 2^30 ways) under a cap on memory. The quick ones run in ctest
# (tests/faults). Each case runs on its own under a time limit and stops by itself.
# Usage: scripts/faults.sh [ROUNDS] [SECONDS_PER_CASE]   (default 12 kill points, 900 s)
# FAULTS_FILTER (a GoogleTest filter, such as "SmallDisk*") runs only the cases it names.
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
small="$runtime/small"
cleanup() {
  mountpoint -q "$small" 2>/dev/null && umount "$small"
  rm -rf "$runtime"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" FAULTS_ROUNDS="$rounds"

# A real file system of 6 MiB for the full-disk cases, where this machine lets us mount one
# (as root, or where a tmpfs may be mounted); without it those cases say that they were skipped.
mkdir -p "$small"
if mount -t tmpfs -o size=6m,mode=0700 tmpfs "$small" 2>/dev/null; then
  export FAULTS_SMALL_FS="$small"
  echo "small file system: tmpfs of 6 MiB at $small"
else
  echo "small file system: none could be mounted here; the SmallDisk cases are skipped"
fi

# "Suite.Case" for every case of the binary.
cases=$("$bin" --gtest_list_tests --gtest_filter="${FAULTS_FILTER:-*}" | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
passed=0
failed=0
for c in $cases; do
  log="$logs/$c.log"
  start=$(date +%s)
  if timeout --kill-after=10 "$limit" "$bin" --gtest_filter="$c" >"$log" 2>&1; then
    passed=$((passed + 1))
    if grep -q "\[  SKIPPED \]" "$log"; then
      echo "skipped $c: $(grep -m1 -A1 "Skipped" "$log" | tail -1)"
    else
      echo "ok     $c ($(( $(date +%s) - start )) s)"
    fi
    grep "^figure: " "$log" | sed "s/^figure: /    /" || true
  else
    failed=$((failed + 1))
    echo "FAILED $c ($(( $(date +%s) - start )) s): see $log"
    grep -E "Failure|Expected|Which is|Value of|Actual|round" "$log" | head -20 | sed 's/^/    /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
