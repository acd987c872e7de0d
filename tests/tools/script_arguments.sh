#!/usr/bin/env bash
# Every script of tools/ (each file there that starts with "#!"; the sourced
# helpers have none) answers --help with its usage and refuses an option it
# does not know with the reason and the usage, and neither starts any work:
# the build, package and compiler commands are replaced by stand-ins that
# only note that they ran. Each such script carries its run bit.
#   script_arguments.sh <tools folder>
set -euo pipefail
tools="$(realpath "$1")"
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

mkdir "$work/bin"
for command in cmake ctest ninja make ccache apt-get dpkg-query sudo npm git c++ g++ clang clang++ \
  clang-format clang-format-14 clang-tidy clang-tidy-14 Xvfb xdotool xprop import; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 97\n' "$command" "$work/ran" >"$work/bin/$command"
  chmod +x "$work/bin/$command"
done

# Runs a script as a user would (a Python script through python3).
run() { # run <script> <arguments...>
  local script="$1"
  shift
  case "$script" in
    *.py) PATH="$work/bin:$PATH" python3 "$script" "$@" ;;
    *) PATH="$work/bin:$PATH" bash "$script" "$@" ;;
  esac
}

checked=0
for script in "$tools"/*; do
  [ -f "$script" ] && [ "$(head -c 2 "$script")" = "#!" ] || continue
  name="$(basename "$script")"
  checked=$((checked + 1))
  for help in --help -h; do
    status=0
    (cd "$work" && run "$script" "$help" >"$work/out" 2>"$work/err") || status=$?
    [ "$status" = 0 ] || fail "$name $help: exit status $status, expected 0"
    grep -qE "^Usage: (tools/)?$name" "$work/out" || fail "$name $help: no usage line"
  done
  status=0
  (cd "$work" && run "$script" --no-such-option >"$work/out" 2>"$work/err") || status=$?
  [ "$status" = 2 ] || fail "$name --no-such-option: exit status $status, expected 2"
  grep -q "unknown option --no-such-option" "$work/err" || fail "$name: does not say which option"
  grep -qE "^Usage: (tools/)?$name" "$work/err" || fail "$name --no-such-option: no usage line"
done
((checked >= 10)) || fail "only $checked scripts found in $tools"

# The job counts of the build scripts, refused before any build.
for entry in "run-standalone.sh|--jobs 0" "run-standalone.sh|--jobs" "test.sh|--jobs x" \
  "install.sh|--jobs -1" "lint.sh|--jobs 0" "tidy.sh|-j 0"; do
  IFS='|' read -r name arguments <<<"$entry"
  status=0
  # shellcheck disable=SC2086 # the arguments are meant to split
  (cd "$work" && run "$tools/$name" $arguments >"$work/out" 2>"$work/err") || status=$?
  [ "$status" = 2 ] || fail "$name $arguments: exit status $status, expected 2"
  grep -q "takes a whole number of at least 1" "$work/err" || fail "$name $arguments: no reason"
done

# A script meant to run on its own (one that starts with "#!", in any folder
# of tools/) can be run by its name: its run bit is set, as git keeps it.
while IFS= read -r -d '' script; do
  [ "$(head -c 2 "$script")" = "#!" ] || continue
  [ -x "$script" ] ||
    fail "${script#"$tools"/} starts with #! but is not executable (git update-index --chmod=+x)"
done < <(find "$tools" -type f -print0)

if [ -s "$work/ran" ]; then
  fail "an argument check started work: $(sort -u "$work/ran" | tr '\n' ';')"
fi
finish_checks "script arguments"
