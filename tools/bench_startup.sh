#!/usr/bin/env bash
# Start-up benchmark: what a user waits for, from launch to the first picture of the start window reaching the X
# server, for tessaron against a bare Qt window of the same size that paints, both on the xcb platform under one
# Xvfb, paired in one hyperfine run; then the peak and idle resident memory of both.
# A preloaded shim (tools/bench/first_frame_shim.cpp) ends each timed process right after the server has processed
# the first picture put into the 560 x 320 window, so each process time is launch to first frame.
# Goal: tessaron within 1.5 x the bare window (1.3 x wished), idle memory within 2 x.
# Usage: tools/bench_startup.sh        RUNS (30), IDLE_SECONDS (2), BUILD_DIR (build-bench) may be set;
#        other variables (e.g. QT_XCB_GL_INTEGRATION=none) reach both programs unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-bench}"
RUNS="${RUNS:-30}"
IDLE_SECONDS="${IDLE_SECONDS:-2}"

if [ -z "${TSR_BENCH_UNDER_XVFB:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_TESTS=OFF -DTESSARON_BENCH=ON >/dev/null
  cmake --build "$BUILD_DIR" --target tessaron bare_window first_frame_shim >/dev/null
  # A display of its own, the same for both programs, whatever DISPLAY says.
  exec env -u DISPLAY TSR_BENCH_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

build="$PWD/$BUILD_DIR"
tessaron="$build/tessaron"
bare="$build/tools/bare_window"
shim="$build/tools/libfirst_frame_shim.so"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/start" "$work/tmp"
cd "$work/start"
export QT_QPA_PLATFORM=xcb TSR_FIRST_FRAME_SIZE=560x320 TMPDIR="$work/tmp"
unset TESSARON_QUIT_WHEN_SHOWN TSR_FIRST_FRAME_MARK
echo "under Xvfb at $DISPLAY, QT_QPA_PLATFORM=xcb"

# --- Launch to first frame.
LD_PRELOAD="$shim" hyperfine -N --warmup 3 --runs "$RUNS" --export-json "$work/t.json" \
  -n bare "$bare" -n tessaron "$tessaron"
# Pair the i-th runs of both and give the ratio's median and spread over the pairs.
jq -r '.results[0].times as $b | .results[1].times as $t | range(0; [$b, $t] | map(length) | min) | "\($t[.] / $b[.])"' \
  "$work/t.json" | sort -g | awk -v runs="$RUNS" '
  { r[NR] = $1; s += $1 }
  END {
    med = (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "first frame, tessaron / bare over %d pairs: median %.2f x, mean %.2f x, min %.2f x, max %.2f x, middle half %.2f-%.2f x\n",
      NR, med, s / NR, r[1], r[NR], r[int(NR / 4) + 1], r[int(3 * NR / 4)]
    verdict = med <= 1.3 ? "within the 1.3 x goal" : (med <= 1.5 ? "within 1.5 x (goal 1.3 x not met)" : "OVER 1.5 x")
    print "verdict: " verdict
  }'

# --- Peak and idle resident memory: the program runs on after its first frame; its figures are read after it idles.
measure() {
  local program="$1" pid
  rm -f "$work/mark"
  TSR_FIRST_FRAME_MARK="$work/mark" LD_PRELOAD="$shim" "$program" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 200); do [ -e "$work/mark" ] && break; sleep 0.1; done
  [ -e "$work/mark" ] || { echo "$program showed no first frame" >&2; kill "$pid"; return 1; }
  sleep "$IDLE_SECONDS"
  awk '/^VmRSS|^VmHWM|^Threads/ { v[$1] = $2 } END { print v["VmRSS:"], v["VmHWM:"], v["Threads:"] }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
declare -A rss hwm threads
for name in bare tessaron; do
  program="$bare"; [ "$name" = tessaron ] && program="$tessaron"
  : >"$work/$name.mem"
  for _ in 1 2 3 4 5; do measure "$program" >>"$work/$name.mem"; done
  rss[$name]=$(cut -d' ' -f1 "$work/$name.mem" | median)
  hwm[$name]=$(cut -d' ' -f2 "$work/$name.mem" | median)
  threads[$name]=$(cut -d' ' -f3 "$work/$name.mem" | median)
  awk -v n="$name" -v r="${rss[$name]}" -v h="${hwm[$name]}" -v t="${threads[$name]}" -v i="$IDLE_SECONDS" 'BEGIN {
    printf "memory, %-8s idle %6.1f MiB, peak %6.1f MiB, %s threads (median of 5, %ss after the first frame)\n",
      n, r / 1024, h / 1024, t, i }'
done
awk -v t="${rss[tessaron]}" -v b="${rss[bare]}" -v tp="${hwm[tessaron]}" -v bp="${hwm[bare]}" 'BEGIN {
  printf "memory, tessaron / bare: idle %.2f x, peak %.2f x; verdict: %s\n", t / b, tp / bp,
    (t <= 2 * b ? "idle within 2 x" : "idle OVER 2 x") }'
