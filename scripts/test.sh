#!/usr/bin/env bash
# Builds everything (scripts/build.sh) and runs every test through ctest;
# then builds again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the suite there too (the fuzz targets among it), leaving out the tests
# labelled slow.  The compiles go through ccache when it is there, so that
# a second run on the same machine compiles little more than the engine's
# profiled code (which ccache does not cache), even in fresh build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
# build/ is the engine as shipped: compiled from the profile of a training
# run (scripts/build.sh, which also installs what the builds need).
scripts/build.sh

sanitize=(-DCMAKE_BUILD_TYPE=Debug -DCALCENGINE_SANITIZE=ON)
command -v ccache >/dev/null &&
  sanitize+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-asan "${sanitize[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE slow

echo "== All tests"
ctest --test-dir build --output-on-failure -j"$(nproc)"
