#!/usr/bin/env bash
# Checks the layer map of README.md: no source file includes a folder above its own, no mode includes another
# mode, no program code includes test helpers, and no Qt-free core includes Qt.
# Usage: tools/check_layers.sh [source-tree]      exit status 1 and one line per fault when the tree breaks it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

modes=" radar analysis board knowledge_test "

# The layer of a folder: "rank kind family". Ranks grow upwards; kind is core, ui or test; family names the mode.
layer() {
  local dir="$1" top="${1%%/*}" rest sub
  case "$dir" in
    platform) echo "0 core -" ;;
    platform/ui) echo "10 ui -" ;;
    platform/testing | platform/tests | platform/fuzz) echo "20 test -" ;;
    common) echo "30 core -" ;;
    common/ui) echo "40 ui -" ;;
    common/tests | common/bench | common/fuzz) echo "45 test -" ;;
    shell/base) echo "50 core -" ;;
    shell/base/ui) echo "60 ui -" ;;
    shell/base/tests) echo "65 test -" ;;
    shell/app) echo "90 ui -" ;;
    shell/app/tests) echo "95 test -" ;;
    tools | tools/bench) echo "100 ui -" ;;
    tools/tests) echo "100 test -" ;;
    *)
      if [[ "$modes" == *" $top "* ]]; then
        rest="${dir#"$top"}"
        sub="${rest#/}"
        case "$sub" in
          "") echo "70 core $top" ;;
          ui) echo "80 ui $top" ;;
          tests | bench | fuzz) echo "85 test $top" ;;
          *) echo "unknown" ;;
        esac
      else
        echo "unknown"
      fi
      ;;
  esac
}

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

while IFS= read -r file; do
  dir="$(dirname "$file")"
  read -r rank kind family <<<"$(layer "$dir")"
  if [ "$rank" = unknown ]; then
    fault "$file: its folder $dir has no place in the layer map"
    continue
  fi
  while IFS= read -r line; do
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")"
    [[ "$target" == */* ]] || continue  # beside the file itself
    read -r trank tkind tfamily <<<"$(layer "$(dirname "$target")")"
    if [ "$trank" = unknown ]; then
      fault "$file: includes $target, of a folder with no place in the layer map"
    elif [ "$trank" -gt "$rank" ]; then
      fault "$file: includes $target, of a folder above its own"
    elif [ "$family" != - ] && [ "$tfamily" != - ] && [ "$family" != "$tfamily" ]; then
      fault "$file: includes $target, of another mode"
    elif [ "$tkind" = test ] && [ "$kind" != test ]; then
      fault "$file: includes the test helper $target"
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  if [ "$kind" = core ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    fault "$file: a Qt-free core includes Qt"
  fi
done < <(find platform common shell radar analysis board knowledge_test tools -name '*.cpp' -o -name '*.h' | sort)

if [ "$faults" -gt 0 ]; then
  echo "check_layers: $faults include(s) against the layer map" >&2
  exit 1
fi
echo "check_layers: every include keeps to the layer map"
