#!/usr/bin/env bash
# Runs a test program in a folder of its own as its QEL_TEST_TMP and fails
# when the program fails or leaves anything behind there (the fuzz targets'
# sandbox is removed when the program ends).
#   run_leaving_nothing.sh <program> [arguments...]
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"
status=0
QEL_TEST_TMP="$work" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  exit "$status"
fi
left="$(ls -A "$work")"
if [ -n "$left" ]; then
  echo "FAILED: the program left behind in its temporary folder: $left"
  exit 1
fi
