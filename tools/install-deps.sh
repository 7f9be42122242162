#!/usr/bin/env bash
# Installs the Debian 12 packages tessaron needs, by purpose:
#   tools/install-deps.sh demo   building and running the program and its demo folder (the demo command)
#   tools/install-deps.sh headless  a virtual X server to start the demo on where there is no display
#   tools/install-deps.sh        everything: also the tests, the fuzz targets and the benchmarks (the test command)
#   tools/install-deps.sh --list [demo|headless|all]   prints that list instead of installing it
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# Building the program and its demo folder (chmcmd, of fp-utils, compiles the help file Korvane.chm).
BUILD=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev
  libfontconfig-dev libbz2-dev fp-utils
)
# Running it: fonts for its Windows fonts and for the symbol characters it draws (Symbola has the circled
# digits of the own ship), Qt's own translations (its standard dialogs speak Russian), and a viewer the help
# button opens Korvane.chm with.
RUN=(fonts-liberation fonts-dejavu-core fonts-symbola qt6-translations-l10n xchm xdg-utils file shared-mime-info)
# Starting the demo without a display: the README's xvfb-run line.
HEADLESS=(xvfb xauth)
# The test suite: GoogleTest, a virtual X server for the window tests, xdotool to drive the program itself with
# real keys and clicks, chmlib's tools to read the help file back.
TEST=(libgtest-dev libgmock-dev libshp-dev libxcb1-dev "${HEADLESS[@]}" xdotool libchm-bin util-linux)
# The fuzz targets (clang with libFuzzer) and the benchmarks (valgrind for the playback benchmark's callgrind run).
FUZZ=(clang libclang-rt-14-dev)
BENCH=(libbenchmark-dev hyperfine jq valgrind)

LIST_ONLY=0
if [ "${1:-}" = --list ]; then LIST_ONLY=1; shift; fi
case "${1:-all}" in
  demo) PACKAGES=("${BUILD[@]}" "${RUN[@]}") ;;
  headless) PACKAGES=("${HEADLESS[@]}") ;;
  all) PACKAGES=("${BUILD[@]}" "${RUN[@]}" "${TEST[@]}" "${FUZZ[@]}" "${BENCH[@]}") ;;
  *) echo "usage: $0 [--list] [demo|headless|all]" >&2; exit 2 ;;
esac
# --list: the packages of that purpose, one a line, nothing installed (the install lists' test reads them).
if [ "$LIST_ONLY" = 1 ]; then printf '%s\n' "${PACKAGES[@]}"; exit 0; fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
