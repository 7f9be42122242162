#!/usr/bin/env bash
# Builds the LZSS benchmark in Release and runs it.
# Usage: tools/bench_lzss.sh [build-dir] [benchmark options...]   (default /tmp/tessaron-bench)
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-/tmp/tessaron-bench}"
shift || true

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_BENCH=ON -DTESSARON_TESTS=OFF
cmake --build "$build" --target lzss_bench
"$build/common/lzss_bench" "$@"
