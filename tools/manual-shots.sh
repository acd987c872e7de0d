#!/usr/bin/env bash
# Re-takes the user manual's twelve screenshots of the editor window under a
# private Xvfb and puts them into resources/manual, where the build embeds
# them beside index.html; then builds again, so that the plug-in carries the
# new pictures. Run it after a change that the pictures show, and commit the
# pictures. The pictures are replaced only when all twelve were taken.
#
# Usage: tools/manual-shots.sh [build folder, default build]
# JOBS: compile jobs at once (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/script-arguments.sh
source tools/script-arguments.sh
case "${1:-}" in
  -*) script_option "$0" "$1" ;;
esac
(($# <= 1)) || script_refuse "$0" "one build folder only, not also $2"

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
build="${1:-build}"
jobs="${JOBS:-3}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target qel_manual_shots -j "$jobs"

shots=$(mktemp -d "${TMPDIR:-/tmp}/qel-manual-shots.XXXXXX")
trap 'rm -rf "$shots"' EXIT
tests/support/xvfb/run-under-xvfb.sh "$build/tools/manual_shots/qel_manual_shots" "$shots"
for name in edit-view editor-column gesture-card gesture-panel header-strip inspector-column \
    keyboard-strip motion-tab observe-view room-editor stereo-width-tab trim-editor; do
  [ -s "$shots/$name.png" ] || { echo "missing $name.png" >&2; exit 1; }
done
cp "$shots"/*.png resources/manual/
cmake --build "$build" -j "$jobs"
ls -l resources/manual
