#!/usr/bin/env bash
# Builds the tests that read stored bytes and the fuzz targets with clang, AddressSanitizer and
# UBSan into ./build-sanitize (or the folder given as $1), runs them (the scripts' walk over the
# twins also with leak checking), replays every corpus and fuzzes each target for
# ROAD_FUZZ_SECONDS (30 by default). A crashing input is left in the build folder as
# <target>-findings/crash-*; add it to the target's corpus with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-sanitize}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DROAD_SANITIZE=ON \
  -DROAD_FUZZ_SECONDS="${ROAD_FUZZ_SECONDS:-30}"
cmake --build "$build_dir" --target road_sanitized --parallel "$(nproc)"
# Qt and the database clients keep memory until exit: leak reports would be noise.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" -L 'stored-bytes|fuzz|leaks'
