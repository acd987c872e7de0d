#!/usr/bin/env bash
# The mechanical checks of the test command:
#  - every C++ file in the repository is laid out as .clang-format says
#    (the layering check's fixture, test data written to break rules, apart);
#  - clang-tidy (tools/tidy.sh, the checked-in .clang-tidy) finds nothing in
#    the product sources the branch changed since it left main, whatever its
#    last commit touched; on main, in those of its newest merge and every
#    commit since (tools/tidy_sources.sh says which).
# Fails on any violation and names it.
#
# Usage: tools/lint.sh [--jobs N] [BUILD_DIR]
# BUILD_DIR (default build) must hold compile_commands.json; N checks run at
# once (default: one per processor).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=SCRIPTDIR/jobs-option.sh
source "$root/tools/jobs-option.sh"
# shellcheck source=SCRIPTDIR/script-arguments.sh
source "$root/tools/script-arguments.sh"
jobs="$(nproc)"
build=""
while (($#)); do
    case "$1" in
    --jobs)
        jobs="$(jobs_option lint.sh "${2:-}")"
        shift
        ;;
    -*) script_option "$0" "$1" ;;
    *)
        [ -z "$build" ] || script_refuse "$0" "one build folder only, not also $1"
        build="$1"
        ;;
    esac
    shift
done
build="${build:-$root/build}"
[ -f "$build/compile_commands.json" ] ||
    script_refuse "$0" "$build holds no compile_commands.json: configure it with CMake first"
build="$(cd "$build" && pwd)"
cd "$root"

format="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$format" ]; then
    echo "lint.sh: clang-format not found (tools/setup.sh installs it)" >&2
    exit 1
fi
git ls-files -z -- '*.cpp' '*.h' ':!:tests/layering/fixture/*' |
    xargs -0 -n 40 -P "$jobs" "$format" --dry-run --Werror
echo "lint.sh: every C++ file is formatted"

base="$(bash tools/tidy_sources.sh --base)"
if [ -z "$base" ]; then
    echo "lint.sh: no earlier commit to compare with; clang-tidy skipped"
    exit 0
fi
mapfile -t sources < <(bash tools/tidy_sources.sh)
if [ ${#sources[@]} -eq 0 ]; then
    echo "lint.sh: no product source changed since ${base:0:12}; clang-tidy has nothing to check"
    exit 0
fi

findings="$(mktemp)"
trap 'rm -f "$findings"' EXIT
bash tools/tidy.sh -p "$build" -j "$jobs" -o "$findings" "${sources[@]}"
if [ -s "$findings" ] && grep -q . "$findings"; then
    echo "lint.sh: clang-tidy findings in the changed sources (above)" >&2
    exit 1
fi
