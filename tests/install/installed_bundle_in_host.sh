#!/usr/bin/env bash
# Installs the build into a temporary prefix through its install rules, as a
# packager does (stripped), checks the files laid out there and that no
# installed binary keeps its symbol table, and has the console host load the
# installed bundle (not the build's): open, play a note of a prepared room,
# close.
#   installed_bundle_in_host.sh <build folder> <qel_host_test>
set -euo pipefail
build="$1"
host="$2"
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"
# shellcheck source=SCRIPTDIR/stripped.sh
source "$(dirname "$0")/stripped.sh"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

expected="bin/QEL
lib/vst3/QEL.vst3/Contents/$(uname -m)-linux/QEL.so
share/applications/qel.desktop
share/icons/hicolor/scalable/apps/qel.svg"
actual="$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the listed ones:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
expect_stripped "$prefix/bin/QEL" "$prefix/lib/vst3/QEL.vst3/Contents/$(uname -m)-linux/QEL.so"
((failures == 0)) || exit 1

status=0
output="$(QEL_VST3_BUNDLE="$prefix/lib/vst3/QEL.vst3" "$host" --gtest_filter='HostInstalledBundle.*' 2>&1)" ||
  status=$?
echo "$output"
# A filter that matches nothing passes too: the check must have run.
grep -q '^\[  PASSED  \] 1 test' <<<"$output" || status=1
exit "$status"
