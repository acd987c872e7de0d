#!/usr/bin/env bash
# Builds what the VST3 end-to-end host test needs (the plug-in and the
# console host) under ThreadSanitizer in build-tsan and runs it. Only the
# host test's targets are built, so the real-time tests, which
# replace the allocation functions, stay out of this build.
#
# Not part of tools/test.sh: a cold build of JUCE and the plug-in under
# ThreadSanitizer plus the instrumented run take far longer than the CI
# budget allows on two cores.
#
# Exit status: the host test's (ThreadSanitizer makes it 66 on any report).
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_SLOPPINESS=time_macros
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
JOBS="${JOBS:-4}"
BUILD="${BUILD:-build-tsan}"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQEL_TSAN=ON -DQEL_BUILD_BENCHMARKS=OFF
cmake --build "$BUILD" -j "$JOBS" --target qel_host_test

mkdir -p "$BUILD/tests/tmp"
export QEL_TEST_TMP="$PWD/$BUILD/tests/tmp"
# The host's own test program, with the plug-in it loads, both instrumented.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4}"
program="$(find "$BUILD/tests" -type f \( -name qel_host_test -o -name 'QEL Host Test' \) -perm -u+x | head -n 1)"
if [[ -z "$program" ]]; then
  echo "tsan.sh: the host test program was not built" >&2
  exit 1
fi
set +e
"$program" 2>&1 | tee "$BUILD/tsan-host-test.log"
status=${PIPESTATUS[0]}
set -e
races=$(grep -c '^WARNING: ThreadSanitizer' "$BUILD/tsan-host-test.log" || true)
echo "tsan.sh: exit status $status, ThreadSanitizer reports: $races"
exit "$status"
