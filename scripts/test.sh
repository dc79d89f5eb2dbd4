#!/usr/bin/env bash
# Builds everything and runs every test through ctest; then builds again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite
# there too (the fuzz targets among it), leaving out the tests labelled slow.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCALCENGINE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE slow

echo "== All tests"
ctest --test-dir build --output-on-failure -j"$jobs"
