#!/usr/bin/env bash
# The command-line tools' arguments, through the programs themselves: --help
# and -h print the usage line and end successfully, and nothing that looks
# like an option (nor a missing or second argument) is ever taken for the
# output to write; each case runs in an empty folder, which must stay empty.
# Then the places a tool cannot write, refused with the reason before any
# work: a folder where a file is written (the folder stays), a file where a
# folder is, a folder that does not exist.
#   tool_arguments.sh <kind>:<tool>...
# kind: file (writes the file named), folder (writes into the folder named),
# prefix (writes files whose names start with the argument), tables (the
# response tables' generator, of four operands).
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

# status | what the output must say (grep -E) | arguments
one_output_cases=(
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
table_cases=(
  "0|^Usage: NAME pack <|--help"
  "2|unknown option -x|tables -x b c"
  "2|exactly four arguments|tables a"
  "2|unknown command frob|frob a b c"
  "1|cannot write out: it is a folder|tables pack.bin out other"
  "1|cannot write missing/m: the folder missing does not exist|pack folder sums missing/m"
)
file_cases=(
  "1|cannot write out: it is a folder|out"
  "1|cannot write missing/out\.x: the folder missing does not exist|missing/out.x"
)
folder_cases=(
  "1|cannot write out: it is not a folder|out"
  "1|cannot write missing/out: the folder missing does not exist|missing/out"
)
prefix_cases=(
  "1|cannot write missing/x-.*: the folder missing does not exist|missing/x-"
)

# Runs one case in a fresh folder holding `out` as the case's kind wants it
# (a folder for a file tool, a file for a folder tool); afterwards only that
# may be there, as it was.
check() { # check <tool> <kind> <status|pattern|arguments>
  local tool="$1" kind="$2" entry="$3" name status pattern arguments folder actual label
  name="$(basename "$tool")"
  IFS='|' read -r status pattern arguments <<<"$entry"
  pattern="${pattern//NAME/$name}"
  eval "args=($arguments)"
  folder="$work/$name-case"
  rm -rf "$folder"
  mkdir "$folder"
  case "$kind" in
    file | tables) mkdir "$folder/out" ;;
    folder) echo kept >"$folder/out" ;;
  esac
  actual=0
  # No display: a tool must answer before it needs one.
  (cd "$folder" && env -u DISPLAY "$tool" "${args[@]}" >"$work/out" 2>"$work/err") || actual=$?
  label="$name ${arguments:-(no argument)}"
  [ "$actual" = "$status" ] || fail "$label: exit status $actual, expected $status"
  if [ "$status" = 0 ]; then
    grep -qE "$pattern" "$work/out" || fail "$label: no usage line on standard output"
  else
    grep -qE "$pattern" "$work/err" || fail "$label: standard error does not say why"
    if [ "$status" = 2 ]; then
      grep -qE "^Usage: $name " "$work/err" || fail "$label: no usage line on standard error"
    fi
  fi
  case "$kind" in
    file | tables) [ -d "$folder/out" ] && [ -z "$(ls -A "$folder/out")" ] ||
      fail "$label: the folder out was replaced or filled" ;;
    folder) [ "$(cat "$folder/out" 2>/dev/null)" = kept ] || fail "$label: the file out changed" ;;
  esac
  rm -rf "$folder/out"
  if [ -n "$(ls -A "$folder")" ]; then
    fail "$label: wrote $(ls -A "$folder" | tr '\n' ' ')"
  fi
}

for argument in "$@"; do
  kind="${argument%%:*}"
  tool="${argument#*:}"
  case "$kind" in
    tables) cases=("${table_cases[@]}") ;;
    file) cases=("${one_output_cases[@]}" "${file_cases[@]}") ;;
    folder) cases=("${one_output_cases[@]}" "${folder_cases[@]}") ;;
    prefix) cases=("${one_output_cases[@]}" "${prefix_cases[@]}") ;;
    *)
      echo "tool_arguments.sh: unknown kind $kind" >&2
      exit 2
      ;;
  esac
  for entry in "${cases[@]}"; do
    check "$tool" "$kind" "$entry"
  done
done

finish_checks "tool arguments"
