#!/usr/bin/env bash
# Every script of tools/ (each file there that starts with "#!"; the sourced
# helpers have none) answers --help with its usage and refuses an option it
# does not know with the reason and the usage, and neither starts any work:
# the build, package and compiler commands are replaced by stand-ins that
# only note that they ran. Each such script carries its run bit. The set-up
# waits for apt's locks.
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

# The set-up beside another package manager (an unattended upgrade): every
# apt-get run waits for dpkg's lock a long time, one refused a lock is run
# again, and any other failure ends the set-up at once. It runs from a copy
# of tools/ whose icon list names no icon and whose package is in place, with
# stand-ins that find every package missing and fail the apt-get runs given
# with what they answer.
setup_repo="$work/setup"
mkdir -p "$setup_repo/tools" "$setup_repo/resources/icons" "$work/cache/qel/npm" "$work/setup-bin"
cp "$tools/setup.sh" "$tools/script-arguments.sh" "$setup_repo/tools/"
echo package >"$work/cache/qel/npm/lucide-static-0.0.0.tgz"
printf 'version 0.0.0\nsha256 %s\n' \
  "$(sha256sum "$work/cache/qel/npm/lucide-static-0.0.0.tgz" | cut -d' ' -f1)" \
  >"$setup_repo/resources/icons/lucide-icons.txt"
printf '#!/bin/sh\nexit 1\n' >"$work/setup-bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/setup-bin/npm"
printf '#!/bin/sh\nexec "$@"\n' >"$work/setup-bin/sudo"
# The n-th run prints the n-th answer's error and fails; past them, succeeds.
cat >"$work/setup-bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt-runs"
run=\$(wc -l <"$work/apt-runs")
answer=\$(sed -n "\${run}p" "$work/apt-answers")
[ -z "\$answer" ] && exit 0
echo "E: \$answer" >&2
exit 100
STUB
chmod +x "$work/setup-bin"/*
lists_lock="Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)"
archives_lock="Could not get lock /var/cache/apt/archives/lock. It is held by process 7 (apt-get)"
# answers (apart by ";") | status | the runs' commands, in order
setup_cases=(
  "$lists_lock;;$archives_lock|0|update update install install"
  "Unable to locate package libfftw3-dev|100|update"
  ";Unable to fetch some archives|100|update install"
)
for entry in "${setup_cases[@]}"; do
  IFS='|' read -r answers expected commands <<<"$entry"
  tr ';' '\n' <<<"$answers" >"$work/apt-answers"
  rm -f "$work/apt-runs"
  status=0
  PATH="$work/setup-bin:$PATH" XDG_CACHE_HOME="$work/cache" bash "$setup_repo/tools/setup.sh" \
    >"$work/out" 2>"$work/err" || status=$?
  label="set-up answered '$answers'"
  [ "$status" = "$expected" ] ||
    fail "$label: exit status $status, expected $expected ($(tail -c 300 "$work/err"))"
  ran="$(awk '{ for (i = 1; i <= NF; ++i) if ($i == "update" || $i == "install") print $i }' \
    "$work/apt-runs" | tr '\n' ' ')"
  [ "$ran" = "$commands " ] || fail "$label: apt-get ran '$ran', expected '$commands'"
  while read -r run; do
    wait_seconds="$(sed -nE 's/.*-o DPkg::Lock::Timeout=([0-9]+) .*/\1/p' <<<"$run")"
    [ "${wait_seconds:-0}" -ge 600 ] || fail "$label: apt-get $run does not wait for dpkg's lock"
  done <"$work/apt-runs"
done

finish_checks "script arguments"
