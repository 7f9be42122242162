#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs every fuzz_*
# executable of the build tree for FUZZ_SECONDS (default 30) each.
# Usage: tools/fuzz.sh [build-dir]   (default build-fuzz in the source tree)
# Exit status is nonzero when the build fails or any fuzzer reports a finding.
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$src/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"

CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARON_FUZZ=ON -DTESSARON_TESTS=OFF
cmake --build "$build"

mapfile -t fuzzers < <(find "$build" -path "$build/fuzz-work" -prune -o \
  -type f -perm -u+x -name 'fuzz_*' ! -name '*.*' -print | sort)
if [ "${#fuzzers[@]}" -eq 0 ]; then
  echo "fuzz.sh: no fuzz_* executable found in $build" >&2
  exit 1
fi

failed=()
for fuzzer in "${fuzzers[@]}"; do
  name="$(basename "$fuzzer")"
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  seeds=()
  for dir in "$src"/*/fuzz/corpus/"$name"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  echo "== $name (${seconds}s)"
  # Fuzzers that need files work in a scratch folder of their own, in memory
  # where the machine has /dev/shm, removed afterwards.
  scratch="$(mktemp -d -p /dev/shm tessaron-fuzz.XXXXXX 2>/dev/null || mktemp -d)"
  if ! TMPDIR="$scratch" "$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "${seeds[@]}" >"$work/log.txt" 2>&1; then
    failed+=("$name")
    tail -n 40 "$work/log.txt"
    rm -rf "$scratch"
  else
    rm -rf "$scratch"
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log.txt" | tail -n 2 || true
  fi
done

if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]} (artifacts under $build/fuzz-work/)" >&2
  exit 1
fi
echo "fuzz.sh: ${#fuzzers[@]} fuzzers ran ${seconds}s each without findings"
