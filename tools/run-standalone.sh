#!/usr/bin/env bash
# Installs what the build needs, builds the standalone application into build/
# and starts it. Arguments are passed on to the application. Needs a desktop
# session (an X display) to show its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

source tools/build-env.sh
BUILD_TYPE=RelWithDebInfo

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
cmake --build build -j "$(nproc)" --target QEL_Standalone

exec "build/plugin/QEL_artefacts/$BUILD_TYPE/Standalone/QEL" "$@"
