#!/usr/bin/env bash
# Radar CPU benchmark: share of one core that the radar window takes over SECONDS (default 60) of the demo's
# five-target exercise with rings, echo trails, EBL, VRM and the zone alarm on, under Xvfb, in one run:
#   bare  yardstick: a bare window of the same size doing only the antenna's and the clock's work
#   idle  the radar window open in stand-by
#   run   the run left alone            goal: at most 0.3 %
#   knob  the EBL knob held throughout  goal: at most 2 %
#   vrm   the VRM knob held throughout  (the same goal)
#   bare-vrm  yardstick for the knob: the bare window also growing a circle every 50 ms, as the VRM knob does
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-bench-radar}"
SECONDS_MEASURED="${1:-60}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_TESTS=OFF -DTESSARON_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target radar_cpu_bench demo_folder >/dev/null
for mode in bare idle run knob vrm bare-vrm; do
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    "$BUILD_DIR/radar/radar_cpu_bench" "$mode" "$SECONDS_MEASURED" "$BUILD_DIR/demo/EXERCISE"
done
