#!/usr/bin/env bash
# The demo command: installs what building and running needs, builds the program and its demo folder (exercise
# packages, test bank, help file Korvane.chm) and starts tessaron in that folder. Arguments go to tessaron.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh demo
BUILD_DIR="${BUILD_DIR:-build}"
# The program and the demo folder only; the tests are the test command's.
TESSARON_TESTS=OFF bash tools/build.sh tessaron demo_folder
DEMO="$BUILD_DIR/demo"
for f in EXERCISE/pcg.set Korvane.mtd Korvane.chm; do
  if [ ! -s "$DEMO/$f" ]; then
    echo "run-demo: the demo folder lacks $f; the build did not make it" >&2
    exit 1
  fi
done
# The help button opens Korvane.chm with the desktop's program for it: xchm, unless the user has chosen another.
if [ -z "$(xdg-mime query default application/vnd.ms-htmlhelp 2>/dev/null)" ]; then
  xdg-mime default xchm.desktop application/vnd.ms-htmlhelp application/x-chm
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  # So that the line below works as it stands.
  bash tools/install-deps.sh headless
  cat >&2 <<MSG
run-demo: the program and its demo folder are ready in $DEMO, but there is no display to show the program on.
Start it from a desktop session, or on a virtual screen:
    xvfb-run -a -s "-screen 0 1280x1024x24" bash tools/run-demo.sh
MSG
  exit 2
fi
cd "$DEMO"
exec "../tessaron" "$@"
