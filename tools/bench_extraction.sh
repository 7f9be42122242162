#!/usr/bin/env bash
# Builds the extraction benchmark in Release and runs it: test banks and exercise packages of 100,000 and
# 300,000 empty members through the program's loading path, the bare extraction of every member, and the
# baseline of creating as many empty files, in seconds per 100,000 members.
# Usage: tools/bench_extraction.sh [build-dir] [work-folder] [member counts...]
#        (defaults /tmp/tessaron-bench, the temp folder, 100000 300000)
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-/tmp/tessaron-bench}"
shift || true

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_BENCH=ON -DTESSARON_TESTS=OFF >/dev/null
cmake --build "$build" --target extraction_bench
"$build/tools/extraction_bench" "$@"
