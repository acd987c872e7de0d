#!/usr/bin/env bash
# Builds one suite under ThreadSanitizer in build-tsan and runs it:
#   host     (default) the VST3 end-to-end host test: the plug-in and the
#            console host that loads it, both instrumented;
#   observe  the observe scene's tests under a private Xvfb: the scene's
#            OpenGL render thread against the message thread, the editor
#            switching views while gesture lists keep arriving.
# Only the suite's own targets are built, so the real-time tests, which
# replace the allocation functions, stay out of this build.
#
# Not part of tools/test.sh: a cold build of JUCE and the plug-in under
# ThreadSanitizer plus the instrumented run take far longer than the CI
# budget allows on two cores.
#
# Usage: tools/tsan.sh [host|observe]
# Exit status: the suite's (ThreadSanitizer makes it 66 on any report).
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=SCRIPTDIR/script-arguments.sh
source tools/script-arguments.sh
(($# <= 1)) || script_refuse "$0" "one suite only, not also $2"
suite="${1:-host}"
case "$suite" in
  host) target=qel_host_test ;;
  observe) target=ui_xvfb_tests ;;
  -*) script_option "$0" "$suite" ;;
  *) script_refuse "$0" "unknown suite '$suite' (host or observe)" ;;
esac

export CCACHE_SLOPPINESS=time_macros
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
JOBS="${JOBS:-4}"
BUILD="${BUILD:-build-tsan}"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQEL_TSAN=ON -DQEL_BUILD_BENCHMARKS=OFF -DQEL_WARNINGS_AS_ERRORS=OFF
cmake --build "$BUILD" -j "$JOBS" --target "$target"

options="halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4"
log="$BUILD/tsan-$suite.log"
set +e
if [[ "$suite" == host ]]; then
  mkdir -p "$BUILD/tests/tmp"
  export QEL_TEST_TMP="$PWD/$BUILD/tests/tmp"
  export TSAN_OPTIONS="${TSAN_OPTIONS:-$options}"
  program="$(find "$BUILD/tests" -type f \( -name qel_host_test -o -name 'QEL Host Test' \) -perm -u+x | head -n 1)"
  if [[ -z "$program" ]]; then
    echo "tsan.sh: the host test program was not built" >&2
    exit 1
  fi
  "$program" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
else
  export TSAN_OPTIONS="${TSAN_OPTIONS:-$options suppressions=$PWD/tools/tsan-observe.supp}"
  tests/support/xvfb/run-under-xvfb.sh "$BUILD/tests/ui_xvfb_tests" \
    --gtest_filter='ObserveScene*' 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
fi
set -e
races=$(grep -c '^WARNING: ThreadSanitizer' "$log" || true)
echo "tsan.sh: $suite: exit status $status, ThreadSanitizer reports: $races"
exit "$status"
