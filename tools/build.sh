#!/usr/bin/env bash
# Configures and builds tessaron into build/ (or $BUILD_DIR): everything, or only the targets named as arguments.
# TESSARON_TESTS=OFF leaves the tests out (the demo command does).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DTESSARON_TESTS="${TESSARON_TESTS:-ON}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
