#!/usr/bin/env bash
# The mechanical checks of the test command:
#  - every C++ file in the repository is laid out as .clang-format says
#    (the layering check's fixture, test data written to break rules, apart);
#  - clang-tidy (tools/tidy.sh, the checked-in .clang-tidy) finds nothing in
#    the product sources the branch changed since it left main (on main
#    itself: since the previous commit), a changed header standing for the
#    source beside it.
# Fails on any violation and names it.
#
#   tools/lint.sh [BUILD_DIR]    (default build; must hold compile_commands.json)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cd "$root"

format="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$format" ]; then
    echo "lint.sh: clang-format not found (tools/setup.sh installs it)" >&2
    exit 1
fi
git ls-files -z -- '*.cpp' '*.h' ':!:tests/layering/fixture/*' |
    xargs -0 -n 40 -P "$(nproc)" "$format" --dry-run --Werror
echo "lint.sh: every C++ file is formatted"

# Where the branch left main; on main, the previous commit.
base=""
for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base="$(git merge-base HEAD "$ref")"
        break
    fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base="$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)"
fi
if [ -z "$base" ]; then
    echo "lint.sh: no earlier commit to compare with; clang-tidy skipped"
    exit 0
fi

sources=()
while IFS= read -r file; do
    case "$file" in
    dsp/* | core/* | audio/* | plugin/* | uicore/*) ;;
    *) continue ;;
    esac
    source="${file%.*}.cpp"
    [ -f "$source" ] && sources+=("$source")
done < <(git diff --name-only --diff-filter=d "$base" HEAD -- '*.cpp' '*.h' | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
    echo "lint.sh: no product source changed since ${base:0:12}; clang-tidy has nothing to check"
    exit 0
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)

findings="$(mktemp)"
trap 'rm -f "$findings"' EXIT
bash tools/tidy.sh -p "$build" -j "$(nproc)" -o "$findings" "${sources[@]}"
if [ -s "$findings" ] && grep -q . "$findings"; then
    echo "lint.sh: clang-tidy findings in the changed sources (above)" >&2
    exit 1
fi
