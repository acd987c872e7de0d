#!/usr/bin/env bash
# What the command-line tools do to the names they write, through the
# programs themselves, each case in a folder of its own that must end up
# holding exactly what the case expects:
#  - a name that is not a regular file (a symbolic link to a file, one to
#    nothing, a FIFO) is refused with the reason before any work, and stays
#    as it was, the file a link points to included;
#  - a regular file is replaced whole and keeps its permission bits (a
#    private 0600 file stays private), a new file gets 0666 less the umask,
#    and the user's own files beside it (<name>.tmp, <name>.part) are
#    neither touched nor removed;
#  - a write that fails midway (a file-size limit, with SIGXFSZ ignored as a
#    full disk would fail it) leaves the old file as it was and no partial
#    file, and says why;
#  - a tool killed while it writes (the same limit, SIGXFSZ left to kill it)
#    leaves the old file as it was and nothing else, no hidden file either.
#   tool_outputs.sh <kind>:<tool>...
# kind: file (writes the file named), folder (writes named files into the
# folder named: the cases use the first, bee.wav).
#   tool_outputs.sh tables:<tool>:<pack>:<measured>:<minimum-phase>
# The response tables' generator, with --jobs 1: the same cases for its
# first table, run once, and at most one thread at any time; the tables it
# writes are the build's own (the job count changes nothing in them).
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

# A tool that waits on a FIFO it opened would hang: a generous bound that
# only such a fault reaches.
limit=600

# Makes the case's folder with `out` (for a folder tool, out/bee.wav) as
# the case wants it: link (to the file target holding "kept"), dangling (a
# link to nothing), fifo, regular (holding "old"), or none (nothing there).
prepare() { # prepare <folder> <kind> <what>
  local folder="$1" kind="$2" what="$3" name=out
  rm -rf "$folder"
  mkdir "$folder"
  if [ "$kind" = folder ]; then
    mkdir "$folder/out"
    name=out/bee.wav
  fi
  case "$what" in
    link)
      echo kept >"$folder/target"
      ln -s "$folder/target" "$folder/$name"
      ;;
    dangling) ln -s "$folder/nowhere" "$folder/$name" ;;
    fifo) mkfifo "$folder/$name" ;;
    regular) echo old >"$folder/$name" ;;
  esac
}

# Whether the file holds exactly the line `text`.
holds() { # holds <file> <text>
  printf '%s\n' "$2" | cmp -s - "$1"
}

# The folder's entries, type and name, one a line (links with their target).
listing() { # listing <folder>
  (cd "$1" && find . -mindepth 1 -printf '%y %p %l\n' | sort)
}

# The permission bits of a file, in octal ("600").
mode_of() { # mode_of <file>
  stat -c %a "$1"
}

# Runs the tool in the folder under the umask 027; its status in $status,
# its words in $work/err. With a limit, files it writes may not grow past
# that many KiB: a write past it fails (SIGXFSZ ignored), or with "kill" the
# signal ends the tool there (without a core file).
run_in() { # run_in <folder> <KiB limit or ""> [kill] <tool> <arguments...>
  local folder="$1" kib="$2" kill=""
  shift 2
  if [ "$1" = kill ]; then
    kill=1
    shift
  fi
  status=0
  # The outer subshell keeps this shell's report of the signal off the log.
  ( (
    cd "$folder"
    umask 027
    ulimit -c 0
    if [ -n "$kib" ]; then
      ulimit -f "$kib"
      [ -n "$kill" ] || trap '' XFSZ
    fi
    exec timeout "$limit" env -u DISPLAY "$@"
  ) >"$work/out" 2>"$work/err") 2>/dev/null || status=$?
}

# The non-regular names: refused before any work, left as they were.
check_refusals() { # check_refusals <kind> <label> <tool> <arguments...>
  local kind="$1" label="$2" what reason before folder
  shift 2
  for entry in "link|symbolic link" "dangling|symbolic link" "fifo|FIFO"; do
    IFS='|' read -r what reason <<<"$entry"
    folder="$work/case"
    prepare "$folder" "$kind" "$what"
    before="$(listing "$folder")"
    run_in "$folder" "" "$@"
    [ "$status" = 1 ] || fail "$label over a $what: exit status $status, expected 1"
    grep -q "cannot write .*: it is a $reason" "$work/err" ||
      fail "$label over a $what: does not say why ($(head -c 300 "$work/err"))"
    [ "$(listing "$folder")" = "$before" ] ||
      fail "$label over a $what: the folder changed: $(listing "$folder" | tr '\n' ';')"
    if [ "$what" = link ]; then
      holds "$folder/target" kept || fail "$label: wrote through the link"
    fi
  done
}

# A regular file replaced whole, keeping its mode; the user's .tmp and .part
# beside it kept. Then a new file, of the umask's mode.
check_replaced() { # check_replaced <kind> <label> <tool> <arguments...>
  local kind="$1" label="$2" folder="$work/case" name=out
  shift 2
  prepare "$folder" "$kind" regular
  [ "$kind" = folder ] && name=out/bee.wav
  chmod 600 "$folder/$name"
  echo mine >"$folder/$name.tmp"
  echo mine >"$folder/$name.part"
  run_in "$folder" "" "$@"
  [ "$status" = 0 ] || fail "$label: exit status $status: $(head -c 300 "$work/err")"
  if [ ! -f "$folder/$name" ] || [ -L "$folder/$name" ] || holds "$folder/$name" old; then
    fail "$label: $name was not replaced by a new regular file"
  elif [ "$(mode_of "$folder/$name")" != 600 ]; then
    fail "$label: the replaced 0600 $name became $(mode_of "$folder/$name")"
  fi
  for own in tmp part; do
    holds "$folder/$name.$own" mine || fail "$label: the user's $name.$own changed"
  done
  # Nothing else left: no temporary file of the tool's own.
  local stray
  stray="$(cd "$folder" && find . -mindepth 1 -name '.*' -printf '%p ')"
  [ -z "$stray" ] || fail "$label: left $stray"

  prepare "$folder" "$kind" none
  run_in "$folder" "" "$@"
  [ "$status" = 0 ] || fail "$label (new): exit status $status: $(head -c 300 "$work/err")"
  if [ ! -f "$folder/$name" ]; then
    fail "$label: no new $name"
  elif [ "$(mode_of "$folder/$name")" != 640 ]; then
    fail "$label: a new $name under the umask 027 is $(mode_of "$folder/$name"), not 640"
  fi
}

# A write that fails midway: the old file stays, no partial file is left.
check_failed_write() { # check_failed_write <kind> <label> <tool> <arguments...>
  local kind="$1" label="$2" folder="$work/case" before
  shift 2
  prepare "$folder" "$kind" regular
  before="$(listing "$folder")"
  # 64 KiB: every output is larger.
  run_in "$folder" 64 "$@"
  [ "$status" = 1 ] || fail "$label past a size limit: exit status $status, expected 1"
  grep -q "File too large" "$work/err" ||
    fail "$label past a size limit: does not say why ($(head -c 300 "$work/err"))"
  [ "$(listing "$folder")" = "$before" ] ||
    fail "$label past a size limit: left $(listing "$folder" | tr '\n' ';')"
  local name=out
  [ "$kind" = folder ] && name=out/bee.wav
  holds "$folder/$name" old || fail "$label past a size limit: the old $name changed"
}

# A tool killed while it writes: the old file stays, nothing else is left.
check_killed_write() { # check_killed_write <kind> <label> <tool> <arguments...>
  local kind="$1" label="$2" folder="$work/case" before name=out
  shift 2
  [ "$kind" = folder ] && name=out/bee.wav
  prepare "$folder" "$kind" regular
  before="$(listing "$folder")"
  run_in "$folder" 64 kill "$@"
  # 128 + SIGXFSZ (25): the signal ended it, no cleanup of its own ran.
  [ "$status" = 153 ] || fail "$label killed while writing: exit status $status, expected 153"
  [ "$(listing "$folder")" = "$before" ] ||
    fail "$label killed while writing: left $(listing "$folder" | tr '\n' ';')"
  holds "$folder/$name" old || fail "$label killed while writing: the old $name changed"
}

# The most threads the process `pid` had at once, sampled until it ends
# (or is a zombie, which its parent has not waited for yet).
most_threads() { # most_threads <pid>
  local most=0 state now
  while read -r state now < <(awk '/^State:/ { s = $2 } /^Threads:/ { t = $2 }
      END { print s, t }' "/proc/$1/status" 2>/dev/null) &&
    [ -n "$state" ] && [ "$state" != Z ]; do
    if ((now > most)); then
      most="$now"
    fi
    sleep 0.05
  done
  echo "$most"
}

check_tables() { # check_tables <tool> <pack> <measured> <minimum-phase>
  local tool="$1" pack="$2" measured="$3" minimum="$4" folder="$work/case" pid most
  local label
  label="$(basename "$tool")"
  check_refusals file "$label" "$tool" tables --jobs 1 "$pack" out other
  check_refusals file "$label (second table)" "$tool" tables --jobs 1 "$pack" other out
  # The whole run, once.
  prepare "$folder" file regular
  chmod 600 "$folder/out"
  echo mine >"$folder/out.part"
  echo mine >"$folder/other.part"
  (cd "$folder" && umask 027 && exec "$tool" tables --jobs 1 "$pack" out other) \
    >"$work/out" 2>"$work/err" &
  pid=$!
  most="$(most_threads "$pid")"
  status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$label: exit status $status: $(head -c 300 "$work/err")"
  ((most >= 1 && most <= 1)) || fail "$label --jobs 1: ran $most threads at once"
  cmp -s "$folder/out" "$measured" || fail "$label --jobs 1: the measured table differs"
  cmp -s "$folder/other" "$minimum" || fail "$label --jobs 1: the minimum-phase table differs"
  [ "$(mode_of "$folder/out")" = 600 ] || fail "$label: the 0600 out became $(mode_of "$folder/out")"
  [ "$(mode_of "$folder/other")" = 640 ] ||
    fail "$label: the new other under the umask 027 is $(mode_of "$folder/other"), not 640"
  for own in out.part other.part; do
    holds "$folder/$own" mine || fail "$label: the user's $own changed"
  done
  [ "$(cd "$folder" && ls -A | tr '\n' ' ')" = "other other.part out out.part " ] ||
    fail "$label: left $(ls -A "$folder" | tr '\n' ' ')"
  # Refused job counts, before any work.
  for jobs in 0 -1 x ""; do
    run_in "$work" "" "$tool" tables --jobs "$jobs" "$pack" "$folder/out" "$folder/other"
    [ "$status" = 2 ] || fail "$label --jobs '$jobs': exit status $status, expected 2"
    grep -q "takes a whole number of at least 1" "$work/err" || fail "$label --jobs '$jobs': no reason"
  done
}

for argument in "$@"; do
  kind="${argument%%:*}"
  rest="${argument#*:}"
  case "$kind" in
    file | folder)
      label="$(basename "$rest")"
      check_refusals "$kind" "$label" "$rest" out
      check_replaced "$kind" "$label" "$rest" out
      check_failed_write "$kind" "$label" "$rest" out
      check_killed_write "$kind" "$label" "$rest" out
      ;;
    tables)
      IFS=':' read -r tool pack measured minimum <<<"$rest"
      check_tables "$tool" "$pack" "$measured" "$minimum"
      ;;
    *)
      echo "tool_outputs.sh: unknown kind $kind" >&2
      exit 2
      ;;
  esac
done

finish_checks "tool outputs"
