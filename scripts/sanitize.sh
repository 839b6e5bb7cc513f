#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own (build-sanitize/), so that the ordinary build is not touched. Any finding
# ends the process that made it and fails its test with the report. Extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-sanitize"
"$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The benchmarks are measurements, not tests: they are left out of this build.
cmake -S "$root" -B "$out" -G Ninja -DTESSEL_SANITIZE=ON -DTESSEL_BUILD_BENCH=OFF \
  -DTESSEL_TIMEOUT_SCALE=4 "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$out"
ctest --output-on-failure -j "$(nproc)" "$@"
