#!/usr/bin/env bash
# Installs what the build needs, builds everything, checks the layout of every
# C++ file and clang-tidy's findings in the sources the branch changed (see
# tools/lint.sh), runs every test; then builds the JUCE-free libraries (dsp,
# core, audio) and their tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs those too, and the fuzz targets' kept
# inputs (tests/fuzz/corpus) through the plug-in's reader under the same
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

export CCACHE_SLOPPINESS=time_macros
# Paths relative to the checkout, so that a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
JOBS="$(nproc)"

# Line tables only: enough for the tests' stack traces, and a much cheaper build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_DEBUG_LINES_ONLY=ON
cmake --build build -j "$JOBS"
bash tools/lint.sh build
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 600

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_DEBUG_LINES_ONLY=ON \
  -DQEL_WITH_JUCE=OFF -DQEL_SANITIZE=ON -DQEL_BUILD_BENCHMARKS=OFF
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
  ctest --test-dir build-san-fuzz --output-on-failure -j "$JOBS" --timeout 900 -R '^fuzz_corpus_tests\.'
