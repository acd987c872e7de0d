#!/usr/bin/env bash
# Installs what the build needs, builds everything, checks the layout of every
# C++ file and clang-tidy's findings in the sources the branch changed (see
# tools/lint.sh), runs every test; then builds the JUCE-free libraries (dsp,
# core, audio) and their tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs those too, and the fuzz targets' kept
# inputs (tests/fuzz/corpus) through the plug-in's reader under the same
# sanitizers. A warning in the project's own code fails any build.
#
# Usage: tools/test.sh [--jobs N]
#   --jobs N   N compile jobs and tests at once (default: one per processor)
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
      JOBS="$(jobs_option test.sh "${2:-}")"
      shift
      ;;
    -*) script_option "$0" "$1" ;;
    *) script_refuse "$0" "unexpected argument $1" ;;
  esac
  shift
done

# The build's own tools (the response-table generator) run as many threads
# as the build runs jobs.
export CMAKE_BUILD_PARALLEL_LEVEL="$JOBS"

bash tools/setup.sh

# shellcheck source=SCRIPTDIR/build-env.sh
source tools/build-env.sh

# Line tables only: enough for the tests' stack traces, and a much cheaper build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_DEBUG_LINES_ONLY=ON \
  -DQEL_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$JOBS"
bash tools/lint.sh --jobs "$JOBS" build
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 600

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_DEBUG_LINES_ONLY=ON \
  -DQEL_WITH_JUCE=OFF -DQEL_SANITIZE=ON -DQEL_BUILD_BENCHMARKS=OFF -DQEL_WARNINGS_AS_ERRORS=ON
cmake --build build-san -j "$JOBS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-san --output-on-failure -j "$JOBS" --timeout 900

# The fuzz corpus goes through the plug-in's own code, which needs JUCE: a
# sanitizer build of its one test program. libvorbisfile, which is not
# instrumented, keeps a few bytes of a malformed stream it fails to open.
cmake -S . -B build-san-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_DEBUG_LINES_ONLY=ON \
  -DQEL_SANITIZE=ON -DQEL_BUILD_BENCHMARKS=OFF
cmake --build build-san-fuzz -j "$JOBS" --target fuzz_corpus_tests
LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan-suppressions.txt" \
  ctest --test-dir build-san-fuzz --output-on-failure -j "$JOBS" --timeout 900 --no-tests=error -R '^fuzz_corpus_tests'
