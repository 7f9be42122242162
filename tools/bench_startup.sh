#!/usr/bin/env bash
# Start-up benchmark: launch to start window shown, against a bare Qt window, in one hyperfine run.
# Goal: tessaron at most 1.5 x the bare window.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target tessaron bare_window >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# The program ends by itself right after its start window has been shown.
export TESSARON_QUIT_WHEN_SHOWN=1
cd "$work"
hyperfine --warmup 3 --runs "${RUNS:-30}" --export-markdown "$work/startup.md" \
  -n bare "$OLDPWD/$BUILD_DIR/tools/bare_window" \
  -n tessaron "$OLDPWD/$BUILD_DIR/tessaron"
cat "$work/startup.md"
