#!/usr/bin/env bash
# Checks that every C++ file of the tree is as clang-format (Debian 12's, version 14) lays it out by .clang-format.
# Usage: tools/check_format.sh [source-tree]      exit status 1 and the names of the files that differ.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t files < <(find platform common shell radar analysis board knowledge_test tools \( -name '*.cpp' -o -name '*.h' \) | sort)
differ=()
for f in "${files[@]}"; do
  clang-format --style=file "$f" | cmp -s - "$f" || differ+=("$f")
done
if [ "${#differ[@]}" -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "check_format: ${#differ[@]} file(s) not as clang-format lays them out (clang-format -i --style=file FILE)" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files as clang-format lays them out"
