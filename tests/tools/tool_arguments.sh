#!/usr/bin/env bash
# The command-line tools' arguments, through the programs themselves: --help
# and -h print the usage line and end successfully, and nothing that looks
# like an option (nor a missing or second argument) is ever taken for the
# output to write; each case runs in an empty folder, which must stay empty.
# Then the places a tool cannot write, refused with the reason before any
# work: a folder where a file is written (the folder stays), a file where a
# folder is, a folder that does not exist, a read-only folder (the tables'
# generator says so before it reads its input), and, for a tool of many
# outputs, one name among them that it cannot replace (nothing else written).
#   tool_arguments.sh <kind>:<tool>[:<a name it writes>]...
# kind: file (writes the file named), folder (writes into the folder named),
# prefix (writes files whose names start with the argument), tables (the
# response tables' generator, of four operands). A folder or prefix tool's
# name is one of the files it writes there (after the prefix).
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

# Places made for the case before the run, then left as they were.
# made (shell, in the case's folder) | how the tool runs: a folder read-only
# during the run, or @other for another user than the one who made them |
# status | what standard error must say (grep -E; NAME: a name it writes,
# REASON: the system's reason for a read-only folder) | arguments
cannot='no file can be made in the folder'
place_cases_file=(
  "mkdir ro|ro|1|cannot write ro/out: $cannot ro: REASON|ro/out"
  "mkdir -m 1777 shared && echo old >shared/out|@other|1|cannot write shared/out: it belongs to another user, and the folder shared lets only a file's owner replace it|shared/out"
)
place_cases_folder=(
  "mkdir ro|ro|1|cannot write ro/out: $cannot ro: REASON|ro/out"
  "mkdir out|out|1|cannot write out: $cannot out: REASON|out"
  "mkdir -p out/NAME||1|cannot write out/NAME: it is a folder|out"
)
place_cases_prefix=(
  "mkdir ro|ro|1|cannot write ro/x-\\*: $cannot ro: REASON|ro/x-"
  "mkdir -p out/x-NAME||1|cannot write out/x-NAME: it is a folder|out/x-"
)
place_cases_tables=(
  "mkdir ro|ro|1|cannot write ro/m: $cannot ro: REASON|tables missing.pack ro/m ro/p"
  "mkdir ro|ro|1|cannot write ro/p: $cannot ro: REASON|tables missing.pack m ro/p"
  "mkdir ro|ro|1|cannot write ro/pack: $cannot ro: REASON|pack missing sums ro/pack"
)

# How a folder is made read-only for one run: as root, whom permissions do
# not stop, a read-only bind mount of it seen by the run alone; otherwise
# its write permission taken away.
read_only_way="chmod"
if [ "$(id -u)" = 0 ]; then
  read_only_way=mount
  mkdir "$work/probe"
  # shellcheck disable=SC2016 # expanded by the inner shell
  if ! unshare -m sh -c 'mount --bind -o ro "$1" "$1" && ! touch "$1/x" 2>/dev/null' \
    sh "$work/probe" 2>/dev/null; then
    read_only_way=""
    echo "SKIPPED: the read-only folder cases (root here cannot make a read-only mount)"
  fi
fi

# Another user to run as: root can become one (nobody), when setpriv is there.
other_user=""
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  other_user="$(id -u nobody 2>/dev/null || true)"
fi
[ -n "$other_user" ] || echo "SKIPPED: the cases of another user's file (not root, or no nobody)"

# Runs a command as that user, who must reach the case's folder.
run_as_other() { # run_as_other <command...>
  chmod o+x "$work"
  setpriv --reuid="$other_user" --regid="$(id -g nobody)" --clear-groups "$@"
}

# Runs a command with `folder` read-only; its status is the command's.
run_read_only() { # run_read_only <folder> <command...>
  local folder="$1" result=0
  shift
  if [ "$read_only_way" = mount ]; then
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare -m sh -c 'mount --bind -o ro "$1" "$1" && shift && exec "$@"' sh "$folder" "$@"
  else
    chmod a-w "$folder"
    "$@" || result=$?
    chmod u+w "$folder"
    return "$result"
  fi
}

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

# The case's folder, its entries (type and name) one a line.
listing() { # listing <folder>
  (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort)
}

# Runs one place case in a fresh folder; afterwards it must hold exactly
# what the case made.
check_place() { # check_place <tool> <name it writes> <made|read-only|status|pattern|arguments>
  local tool="$1" written="$2" entry="$3" made locked status pattern arguments folder actual
  local label before
  IFS='|' read -r made locked status pattern arguments <<<"$entry"
  made="${made//NAME/$written}"
  pattern="${pattern//NAME/$written}"
  pattern="${pattern//REASON/(Permission denied|Read-only file system)}"
  arguments="${arguments//NAME/$written}"
  label="$(basename "$tool") $arguments (${made}${locked:+, $locked})"
  if { [ "$locked" = @other ] && [ -z "$other_user" ]; } ||
    { [ -n "$locked" ] && [ "$locked" != @other ] && [ -z "$read_only_way" ]; }; then
    return
  fi
  folder="$work/place-case"
  rm -rf "$folder"
  mkdir "$folder"
  (cd "$folder" && eval "$made")
  before="$(listing "$folder")"
  eval "args=($arguments)"
  actual=0
  if [ "$locked" = @other ]; then
    (cd "$folder" && run_as_other env -u DISPLAY "$tool" "${args[@]}" \
      >"$work/out" 2>"$work/err") || actual=$?
  elif [ -n "$locked" ]; then
    (cd "$folder" && run_read_only "$folder/$locked" env -u DISPLAY "$tool" "${args[@]}" \
      >"$work/out" 2>"$work/err") || actual=$?
  else
    (cd "$folder" && env -u DISPLAY "$tool" "${args[@]}" >"$work/out" 2>"$work/err") ||
      actual=$?
  fi
  [ "$actual" = "$status" ] || fail "$label: exit status $actual, expected $status"
  grep -qE "$pattern" "$work/err" ||
    fail "$label: standard error does not say why ($(head -c 300 "$work/err"))"
  [ "$(listing "$folder")" = "$before" ] ||
    fail "$label: the folder changed: $(listing "$folder" | tr '\n' ';')"
}

for argument in "$@"; do
  kind="${argument%%:*}"
  tool="${argument#*:}"
  written=""
  if [[ "$tool" == *:* ]]; then
    written="${tool##*:}"
    tool="${tool%:*}"
  fi
  case "$kind" in
    tables)
      cases=("${table_cases[@]}")
      places=("${place_cases_tables[@]}")
      ;;
    file)
      cases=("${one_output_cases[@]}" "${file_cases[@]}")
      places=("${place_cases_file[@]}")
      ;;
    folder)
      cases=("${one_output_cases[@]}" "${folder_cases[@]}")
      places=("${place_cases_folder[@]}")
      ;;
    prefix)
      cases=("${one_output_cases[@]}" "${prefix_cases[@]}")
      places=("${place_cases_prefix[@]}")
      ;;
    *)
      echo "tool_arguments.sh: unknown kind $kind" >&2
      exit 2
      ;;
  esac
  for entry in "${cases[@]}"; do
    check "$tool" "$kind" "$entry"
  done
  for entry in "${places[@]}"; do
    if [[ "$entry" == *NAME* ]] && [ -z "$written" ]; then
      fail "$kind:$tool: no name it writes given for $entry"
      continue
    fi
    check_place "$tool" "$written" "$entry"
  done
done

finish_checks "tool arguments"
