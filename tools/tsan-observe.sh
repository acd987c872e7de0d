#!/usr/bin/env bash
# Builds the views' Xvfb tests under ThreadSanitizer in build-tsan (the same
# configuration as tools/tsan.sh) and runs the observe scene's tests under a
# private Xvfb: the scene's OpenGL render thread against the message thread,
# the editor switching views while gesture lists keep arriving.
#
# Not part of tools/test.sh: a cold instrumented build of JUCE and the
# plug-in takes far longer than the CI budget allows.
#
# Exit status: the tests' (ThreadSanitizer makes it 66 on any report).
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_SLOPPINESS=time_macros
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
JOBS="${JOBS:-3}"
BUILD="${BUILD:-build-tsan}"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQEL_TSAN=ON -DQEL_BUILD_BENCHMARKS=OFF
cmake --build "$BUILD" -j "$JOBS" --target ui_xvfb_tests

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4 suppressions=$PWD/tools/tsan-observe.supp}"
set +e
tests/support/xvfb/run-under-xvfb.sh "$BUILD/tests/ui_xvfb_tests" \
  --gtest_filter='ObserveScene*' 2>&1 | tee "$BUILD/tsan-observe.log"
status=${PIPESTATUS[0]}
set -e
races=$(grep -c '^WARNING: ThreadSanitizer' "$BUILD/tsan-observe.log" || true)
echo "tsan-observe.sh: exit status $status, ThreadSanitizer reports: $races"
exit "$status"
