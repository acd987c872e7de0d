#!/usr/bin/env bash
# Builds the libFuzzer programs of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (only what they need: the plug-in's shared code
# and the targets), then fuzzes each target for the given time, starting from
# its kept corpus. New inputs go to build-fuzz/corpus/<target>; a failing
# input is written as build-fuzz/findings/<target>/crash-* (or leak-,
# timeout-, oom-); keep it in tests/fuzz/corpus/<target>/ once fixed.
#
# Usage: tools/fuzz.sh [seconds per target, default 600] [target ...]
#   targets: roomJson soundFileWav soundFileAiff soundFileFlac soundFileOgg
#            dropImportTrim stateBlob roomFolderNames (default: all)
#   JOBS=2 runs that many targets at once (default 1); BUILD_JOBS for the build;
#   UNIT_TIMEOUT: seconds one input may take before it counts as a finding
#   (default 30: a loaded machine can stall a run of a few milliseconds).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/script-arguments.sh
source tools/script-arguments.sh

ALL_TARGETS=(roomJson soundFileWav soundFileAiff soundFileFlac soundFileOgg dropImportTrim stateBlob
  roomFolderNames)
if (($#)); then
  case "$1" in
    -*) script_option "$0" "$1" ;;
    '' | *[!0-9]* | 0*)
      script_refuse "$0" "the seconds per target are a whole number of at least 1, not '$1'"
      ;;
  esac
fi
SECONDS_PER_TARGET="${1:-600}"
shift || true
TARGETS=("$@")
for target in "${TARGETS[@]}"; do
  case " ${ALL_TARGETS[*]} " in
    *" $target "*) ;;
    *) script_refuse "$0" "unknown target '$target'" ;;
  esac
done
if ((${#TARGETS[@]} == 0)); then
  TARGETS=("${ALL_TARGETS[@]}")
fi
JOBS="${JOBS:-1}"
BUILD_JOBS="${BUILD_JOBS:-4}"
UNIT_TIMEOUT="${UNIT_TIMEOUT:-30}"

command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)" >&2; exit 1; }

export CCACHE_SLOPPINESS=time_macros
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQEL_FUZZ=ON -DQEL_BUILD_BENCHMARKS=OFF -DQEL_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build build-fuzz -j "$BUILD_JOBS" --target "${TARGETS[@]/#/qel_fuzz_}" qel_fuzz_seeds
# Small compressed files that decode long join the seeds of their targets.
build-fuzz/tests/qel_fuzz_seeds build-fuzz/corpus

folder_of() { # camelCase target -> the corpus folder's snake_case name
  sed -E 's/([A-Z])/_\L\1/g' <<<"$1"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan-suppressions.txt}"
# The targets make their own sandbox under here (and remove it at exit).
export QEL_TEST_TMP="$PWD/build-fuzz/tmp"
mkdir -p "$QEL_TEST_TMP"

run_target() {
  local target="$1" folder
  folder="$(folder_of "$target")"
  local corpus="build-fuzz/corpus/$folder" findings="build-fuzz/findings/$folder"
  mkdir -p "$corpus" "$findings"
  cp -n "tests/fuzz/corpus/$folder/"* "$corpus/" 2>/dev/null || true
  local log="build-fuzz/findings/$folder.log"
  "build-fuzz/tests/qel_fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -timeout="$UNIT_TIMEOUT" \
    -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || true
  local runs
  runs="$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo '?')"
  local found
  found="$(find "$findings" -type f | wc -l)"
  echo "$target: $runs executions, $found finding(s) in $findings (log $log)"
}

pids=()
for target in "${TARGETS[@]}"; do
  run_target "$target" &
  pids+=("$!")
  if ((${#pids[@]} >= JOBS)); then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
