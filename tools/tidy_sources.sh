#!/usr/bin/env bash
# Which product sources (dsp, core, audio, plugin, uicore) clang-tidy checks
# for the commit checked out, as tools/lint.sh runs it: those the branch
# changed since it left main, whatever its last commit touched (main merged
# in, documentation only). On main itself, or a commit of its history: those
# of its newest merge, counted from the merge's first parent, and of every
# commit since; with no merge, those of the last commit. A changed header
# stands for the source beside it.
#
# Usage: tools/tidy_sources.sh [--base]
#   (none)   the sources, one a line (none: nothing)
#   --base   the commit they are counted from (none: there is no earlier
#            commit)
#
# Run from the top of the repository.
set -euo pipefail
# shellcheck source=SCRIPTDIR/script-arguments.sh
source "$(dirname "$0")/script-arguments.sh"
case "${1:-}" in
  '' | --base) ;;
  -*) script_option "$0" "$1" ;;
  *) script_refuse "$0" "unexpected argument $1" ;;
esac
(($# <= 1)) || script_refuse "$0" "unexpected argument $2"

base=""
for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base="$(git merge-base HEAD "$ref")"
        break
    fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    merge="$(git rev-list --first-parent --merges -n 1 HEAD)"
    if [ -n "$merge" ]; then
        base="$(git rev-parse "$merge^1")"
    else
        base="$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)"
    fi
fi

if [ "${1:-}" = --base ]; then
    [ -z "$base" ] || echo "$base"
    exit 0
fi
[ -n "$base" ] || exit 0
git diff --name-only --diff-filter=d "$base" HEAD -- '*.cpp' '*.h' |
    while IFS= read -r file; do
        case "$file" in
        dsp/* | core/* | audio/* | plugin/* | uicore/*) ;;
        *) continue ;;
        esac
        source="${file%.*}.cpp"
        if [ -f "$source" ]; then echo "$source"; fi
    done | sort -u
