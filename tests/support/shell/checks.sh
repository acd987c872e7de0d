# shellcheck shell=bash
# Sourced by the shell checks: a folder of their own under $QEL_TEST_TMP (the
# test runner's) or /tmp, in $work, removed when the check ends; `fail`
# reports a failed check and goes on; `finish_checks <what>` ends the check,
# failed when any check failed.
parent="${QEL_TEST_TMP:-/tmp}"
mkdir -p "$parent"
work="$(mktemp -d "$parent/check-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

finish_checks() {
  if ((failures)); then
    echo "$failures checks failed"
    exit 1
  fi
  echo "$1: every check passed"
}
