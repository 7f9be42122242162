#!/usr/bin/env bash
# Checks that a built program holds no path of the machine that built it and none of the test build's faults.
# Usage: tools/check_program_file.sh PROGRAM-FILE BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
program="$1"
faults=0
for text in "$2" "$3" TESSARON_TEST_FAULT "deliberate test fault"; do
  if grep -aqF -- "$text" "$program"; then
    echo "$program holds \"$text\""
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] && echo "$program holds no build path and no test fault"
[ "$faults" -eq 0 ]
