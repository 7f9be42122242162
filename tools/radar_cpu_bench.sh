#!/usr/bin/env bash
# Radar CPU benchmark against floors written from scratch, program and X server together, in interleaved rounds.
# Each mode runs in an X server of its own (Xvfb); see radar/bench/radar_cpu_bench.cpp for the modes.
#   tools/radar_cpu_bench.sh [SECONDS] [ROUNDS] [OPS]      (defaults 20, 3, 200)
# Prints every round's figures, then per mode the median CPU (share of one core, or microseconds per operation) and
# the median of the rounds' ratios to their floors:
#   run / floor-run,  knob and vrm / floor-circle,  scale / floor-scale,  orient / floor-orient
# For the counted modes also the operations' own drawing time (without their paint and its way to the X server, which
# the floors, drawing on an image, do not have) and its ratio to the floor's.
# OTHER=/path/to/another/radar_cpu_bench runs that build's radar modes too, in the same rounds (as "other-MODE"),
# so that two builds are compared under the same load; MODES="floor-run run" runs only those modes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-bench-radar}"
SECONDS_MEASURED="${1:-20}"
ROUNDS="${2:-3}"
OPS="${3:-200}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARON_TESTS=OFF -DTESSARON_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target radar_cpu_bench demo_folder >/dev/null
bench="$BUILD_DIR/radar/radar_cpu_bench"
exercises="$BUILD_DIR/demo/EXERCISE"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

one() {   # label binary mode amount
  local line
  line=$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$2" "$3" "$4" "$exercises" | tail -n 1)
  echo "round $r $1 $line" | tee -a "$results"
}

MODES="${MODES:-floor-run run floor-circle knob vrm floor-scale scale floor-orient orient}"
for r in $(seq 1 "$ROUNDS"); do
  for mode in $MODES; do
    amount="$SECONDS_MEASURED"
    case "$mode" in *scale|*orient) amount="$OPS" ;; esac
    one "$mode" "$bench" "$mode" "$amount"
    case "$mode" in floor-*) ;; *) if [ -n "${OTHER:-}" ]; then one "other-$mode" "$OTHER" "$mode" "$amount"; fi ;; esac
  done
done

# Fields: round N LABEL MODE program_s xserver_s wall_s [ops drawing_s]
awk '
function median(list,   n, a, i, j, t) {
  n = split(list, a, " ")
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
  label = $3; total = $5 + $6; counted = NF >= 9
  cost[$2, label] = counted ? 1e6 * total / $8 : 100 * total / $7
  all[label] = all[label] " " cost[$2, label]
  program[label] = program[label] " " (counted ? 1e6 * $5 / $8 : 100 * $5 / $7)
  if (counted) { draw[$2, label] = 1e6 * $9 / $8; drawing[label] = drawing[label] " " draw[$2, label] }
  labels[label] = 1; rounds[$2] = 1
}
END {
  floorOf["run"] = "floor-run"; floorOf["knob"] = "floor-circle"; floorOf["vrm"] = "floor-circle"
  floorOf["scale"] = "floor-scale"; floorOf["orient"] = "floor-orient"

  for (label in labels) {
    base = label; sub(/^other-/, "", base)
    ratios = ""; dratios = ""
    if (base in floorOf) for (r in rounds) if ((r, label) in cost && (r, floorOf[base]) in cost) {
      ratios = ratios " " cost[r, label] / cost[r, floorOf[base]]
      if ((r, label) in draw) dratios = dratios " " draw[r, label] / draw[r, floorOf[base]]
    }
    unit = (base ~ /scale|orient/) ? " us/op" : "  %"
    printf "%-14s %11.2f%s %11.2f%s %14s %8s %8s\n", label, median(all[label]), unit, median(program[label]), unit,
           drawing[label] == "" ? "-" : sprintf("%.1f us/op", median(drawing[label])),
           ratios == "" ? "-" : sprintf("%.2f", median(ratios)), dratios == "" ? "-" : sprintf("%.2f", median(dratios))
  }
}' "$results" | sort -k1,1 | { printf "\n%-14s %14s %14s %14s %8s %8s\n" mode program+X program drawing ratio drawing; cat; }
