#!/usr/bin/env bash
# The picture tools' one argument, through the programs themselves: --help and
# -h print the usage line and end successfully, and nothing that looks like an
# option (nor a missing or second argument) is ever taken for the output to
# write; each case runs in an empty folder, which must stay empty.
#   picture_tool_arguments.sh <tool>...
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

# status | what the output must say (grep -E) | arguments
cases=(
  "0|^Usage: NAME <|--help"
  "0|^Usage: NAME <|-h"
  "2|unknown option -out\.png.*\./-out\.png|-out.png"
  "2|unknown option --help=x|--help=x"
  "2|unknown option -|-"
  "2|exactly one argument|"
  "2|exactly one argument|--help out.png"
  "2|exactly one argument|out.png --help"
  "2|output name is empty|''"
)

for tool in "$@"; do
  name="$(basename "$tool")"
  for entry in "${cases[@]}"; do
    IFS='|' read -r status pattern arguments <<<"$entry"
    pattern="${pattern//NAME/$name}"
    eval "args=($arguments)"
    folder="$work/$name-case"
    rm -rf "$folder"
    mkdir "$folder"
    actual=0
    # No display: a tool must answer before it needs one.
    (cd "$folder" && env -u DISPLAY "$tool" "${args[@]}" >"$work/out" 2>"$work/err") || actual=$?
    label="$name ${arguments:-(no argument)}"
    [ "$actual" = "$status" ] || fail "$label: exit status $actual, expected $status"
    if [ "$status" = 0 ]; then
      grep -qE "$pattern" "$work/out" || fail "$label: no usage line on standard output"
    else
      grep -qE "$pattern" "$work/err" || fail "$label: standard error does not say why"
      grep -qE "^Usage: $name <" "$work/err" || fail "$label: no usage line on standard error"
    fi
    if [ -n "$(ls -A "$folder")" ]; then
      fail "$label: wrote $(ls -A "$folder" | tr '\n' ' ')"
    fi
  done
done

finish_checks "picture tool arguments"
