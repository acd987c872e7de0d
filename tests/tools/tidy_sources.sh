#!/usr/bin/env bash
# Which sources clang-tidy checks (tools/tidy_sources.sh), in a throwaway
# repository: a branch is checked for everything it changed since it left
# main, also when its last commit touches no source or merges main in; main
# is checked for what its newest merge brought and what came after, also
# when its last commit touches no source; a header stands for its source, and
# deleted files and files outside the product folders are never named.
#   tidy_sources.sh <tools/tidy_sources.sh>
set -euo pipefail
script="$(realpath "$1")"
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
g() { git -C "$work/repo" "$@" >/dev/null; }
change() { # change <message> <file>...: edits (or makes) the files, commits
  local message="$1" file
  shift
  for file in "$@"; do
    mkdir -p "$(dirname "$work/repo/$file")"
    echo "$message" >>"$work/repo/$file"
  done
  g add -A
  g commit -q -m "$message"
}
expect() { # expect <case> <sources, space-separated>
  local actual
  actual="$(cd "$work/repo" && bash "$script" | tr '\n' ' ' | sed 's/ $//')"
  [ "$actual" = "$2" ] || fail "$1: checks '$actual', expected '$2'"
}

mkdir -p "$work/repo"
g init -q -b main
change "first" core/a.cpp core/a.h plugin/c.cpp plugin/c.h dsp/gone.cpp README.md
expect "the first commit: nothing to compare with" ""
change "second" core/a.h uicore/u.cpp
expect "main, no merge: the last commit" "core/a.cpp uicore/u.cpp"

g checkout -q -b feature
change "sources" core/b.cpp plugin/c.h tests/core/bTest.cpp tools/x.cpp
g rm -q dsp/gone.cpp
g commit -q -m "deletion"
change "notes" README.md
expect "branch whose last commit touches no source" "core/b.cpp plugin/c.cpp"

g checkout -q main
change "main moves on" dsp/m.cpp
g checkout -q feature
g merge -q --no-edit main
expect "branch with main merged in" "core/b.cpp plugin/c.cpp"

g checkout -q main
g merge -q --no-ff --no-edit feature
expect "main right after the merge" "core/b.cpp plugin/c.cpp"
change "closing notes" README.md
expect "main, a commit with no source after the merge" "core/b.cpp plugin/c.cpp"
change "fix on main" core/a.h
expect "main, a fix after the merge" "core/a.cpp core/b.cpp plugin/c.cpp"

finish_checks "tidy sources"
