#!/usr/bin/env bash
# Time per playback step of the analysis plot for a log of 50 and of 300 records, in one run, on a
# real X server (Xvfb). A step's cost should not grow with the log: the ratio should stay near 1.
# Usage: tools/analysis_playback_bench.sh [build-dir] [steps]     (defaults /tmp/tessaron-bench, 2000)
#   CALLGRIND=1 tools/analysis_playback_bench.sh ...   runs it under callgrind instead (instructions;
#   then compare the Ir of MOVESHIP and DrawSurface::paintEvent with callgrind_annotate).
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-/tmp/tessaron-bench}"
steps="${2:-2000}"

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_BENCH=ON -DTESSARON_TESTS=OFF >/dev/null
cmake --build "$build" --target analysis_playback_bench
bench="$build/analysis/analysis_playback_bench"
run=("$bench" "$steps")
if [ "${CALLGRIND:-0}" = 1 ]; then
  run=(valgrind --tool=callgrind --callgrind-out-file="$build/playback.callgrind" "$bench" "$((steps / 10))")
fi
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
