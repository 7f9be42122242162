#!/usr/bin/env bash
# Installs what is needed, builds, prepares the demo start folder and starts tessaron in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
DEMO="$BUILD_DIR/demo"
cmake --build "$BUILD_DIR" --target demo_folder >/dev/null 2>&1 || true
mkdir -p "$DEMO"
cd "$DEMO"
exec "../tessaron" "$@"
