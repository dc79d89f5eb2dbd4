#!/usr/bin/env bash
# Builds build/ (the targets named, every target when none) with the
# engine's own code compiled from a profile of its hot paths:
#   1. build-profile/ holds the engine built to count what runs;
#   2. that engine computes every family of tests/fixtures once
#      (tools/profile_training.sh), which writes the counts;
#   3. build/ compiles the engine with those counts (layout and inlining
#      follow them; what the code computes does not change).
# The tests and tools are built as in an ordinary build.  Run again after a
# change, the steps rebuild only what changed: the objects of build/ that
# were not recompiled keep the counts of the training they were built with.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-profile -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCALCENGINE_PROFILE=generate \
  "${launcher[@]}" >/dev/null
cmake --build build-profile -j"$jobs" --target calcengine flatdata makesetup >/dev/null
tools/profile_training.sh build-profile

profile=$(sed -n 's/^CALCENGINE_PROFILE_DIR:PATH=//p' build-profile/CMakeCache.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALCENGINE_PROFILE=use -DCALCENGINE_PROFILE_DIR="$profile" \
  "${launcher[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$jobs" --target "$@"
else
  cmake --build build -j"$jobs"
fi

# The compiler finds an object's counts by the object's path below the
# build folder, and says nothing when it finds none: make sure the names
# of the training's counts are those of build/'s objects.
named=0
found=0
for counts in "$profile"/*.gcda; do
  object=$(basename "$counts" .gcda)
  object="build/${object//#//}.o"
  named=$((named + 1))
  [ -e "$object" ] && found=$((found + 1))
done
if [ "$found" -eq 0 ] || { [ $# -eq 0 ] && [ "$found" -ne "$named" ]; }; then
  echo "the training's counts name $named objects and build/ has $found of them" >&2
  exit 1
fi
