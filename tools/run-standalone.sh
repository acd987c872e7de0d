#!/usr/bin/env bash
# Installs what the build needs, builds the standalone application into build/
# and starts it. Needs a desktop session (an X display) to show its window.
#
# Usage: tools/run-standalone.sh [--jobs N] [--] [application arguments...]
#   --jobs N   build with at most N compile jobs at once (default: one per
#              processor)
# What follows `--`, or the first argument that is not an option of the
# script, is passed on to the application (its own options after `--`).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/jobs-option.sh
source tools/jobs-option.sh
# shellcheck source=SCRIPTDIR/script-arguments.sh
source tools/script-arguments.sh

JOBS="$(nproc)"
while (($#)); do
  case "$1" in
    --jobs)
      JOBS="$(jobs_option run-standalone.sh "${2:-}")"
      shift
      ;;
    --)
      shift
      break
      ;;
    -*) script_option "$0" "$1" ;;
    *) break ;;
  esac
  shift
done

# The build's own tools (the response-table generator) run as many threads
# as the build runs jobs.
export CMAKE_BUILD_PARALLEL_LEVEL="$JOBS"

bash tools/setup.sh

source tools/build-env.sh
BUILD_TYPE=RelWithDebInfo

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
cmake --build build -j "$JOBS" --target QEL_Standalone

exec "build/plugin/QEL_artefacts/$BUILD_TYPE/Standalone/QEL" "$@"
