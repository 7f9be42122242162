#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite (window tests under a virtual X server),
# then runs each fuzz target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
if [ -f tools/fuzz.sh ]; then
  FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash tools/fuzz.sh
fi
