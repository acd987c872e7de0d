#!/usr/bin/env bash
# Installs what the build needs, builds the standalone application into build/
# and starts it. Arguments are passed on to the application. Needs a desktop
# session (an X display) to show its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

export CCACHE_SLOPPINESS=time_macros
# Paths relative to the checkout, so that a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
BUILD_TYPE=RelWithDebInfo

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
cmake --build build -j "$(nproc)" --target QEL_Standalone

exec "build/plugin/QEL_artefacts/$BUILD_TYPE/Standalone/QEL" "$@"
