# shellcheck shell=bash
# Sourced by the install checks: a folder of their own under $QEL_TEST_TMP
# (the test runner's) or /tmp, in $work, removed when the check ends.
parent="${QEL_TEST_TMP:-/tmp}"
mkdir -p "$parent"
work="$(mktemp -d "$parent/install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
