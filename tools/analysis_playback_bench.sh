#!/usr/bin/env bash
# Time per playback step of the analysis plot for a log of 50 and of 300 records, in one run, on a
# real X server (Xvfb). A step's cost should not grow with the log: the ratio should stay near 1.
# Usage: tools/analysis_playback_bench.sh [build-dir] [steps]     (defaults /tmp/tessaron-bench, 2000)
#   CALLGRIND=1 tools/analysis_playback_bench.sh ...   counts instructions per step instead, under
#   callgrind, for each log on its own (only the steps are collected, not the start or the warm-up).
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-/tmp/tessaron-bench}"
steps="${2:-2000}"

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_BENCH=ON -DTESSARON_TESTS=OFF >/dev/null
cmake --build "$build" --target analysis_playback_bench
bench="$build/analysis/analysis_playback_bench"
x() { QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
if [ "${CALLGRIND:-0}" != 1 ]; then
  x "$bench" "$steps"
  exit
fi
n=$((steps / 10))
echo "records  instructions/step"
for records in 50 300; do
  out="$build/playback-$records.callgrind"
  x valgrind --tool=callgrind --toggle-collect='*runSteps*' --callgrind-out-file="$out" "$bench" "$n" "$records" \
    >/dev/null 2>&1
  ir=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  printf "%7d  %d\n" "$records" "$((ir / n))"
done
