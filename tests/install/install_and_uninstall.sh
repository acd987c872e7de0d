#!/usr/bin/env bash
# tools/install.sh in a temporary home, from this build (no build of its own):
# an install places exactly the listed files and a desktop entry that starts
# the installed program; a second install replaces them; --uninstall removes
# exactly them and the folders the install made, and nothing of the user's
# own: rooms, other plug-ins, other programs. A manifest that names anything
# else is refused with nothing removed.
#   install_and_uninstall.sh <source folder> <build folder>
set -euo pipefail
source_dir="$1"
build="$2"
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"
# shellcheck source=SCRIPTDIR/stripped.sh
source "$(dirname "$0")/stripped.sh"
installer="$source_dir/tools/install.sh"
# Everything under the home, folders marked with a trailing slash.
listing() {
  (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort)
}

expect_listing() {
  local what="$1" home="$2" expected="$3" actual
  actual="$(cd "$home" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort)"
  if [ "$actual" != "$expected" ]; then
    fail "$what: the files differ from the listed ones"
    diff <(echo "$expected") <(echo "$actual") || true
  fi
}

run_installer() {
  local home="$1"
  shift
  mkdir -p "$work/tmp"
  env -u XDG_DATA_HOME HOME="$home" TMPDIR="$work/tmp" bash "$installer" "$@"
}

listed="$(printf '%s\n' \
  .local/bin/QEL \
  .local/share/applications/qel.desktop \
  .local/share/icons/hicolor/scalable/apps/qel.svg \
  .local/share/qel/install-manifest.txt \
  ".vst3/QEL.vst3/Contents/$(uname -m)-linux/QEL.so")"

# The user's own files: a room, another maker's plug-in, another program.
user_files="$(printf '%s\n' \
  .local/bin/other-tool \
  .local/share/Talvik/QEL/0b0c3c2e-5d7a-4f4e-9a53-2f0e8d7c6b1a/room.json \
  .vst3/Other.vst3/Contents/x86_64-linux/Other.so)"

for case_name in "fresh home" "home in use"; do
  echo "--- $case_name"
  home="$work/${case_name// /-}"
  mkdir -p "$home"
  own=""
  if [ "$case_name" = "home in use" ]; then
    own="$user_files"
    while IFS= read -r file; do
      mkdir -p "$(dirname "$home/$file")"
      echo "$file" >"$home/$file"
    done <<<"$own"
  fi
  before="$(listing "$home")"
  expected="$(printf '%s\n%s\n' "$listed" "$own" | sed '/^$/d' | LC_ALL=C sort)"

  # Installing again replaces the installation: checked once, on the home in use.
  rounds="first"
  if [ -n "$own" ]; then rounds="first second"; fi
  for round in $rounds; do
    if ! run_installer "$home" --from-build "$build" >"$work/out.txt" 2>&1; then
      cat "$work/out.txt"
      fail "$case_name: the $round install failed"
      continue
    fi
    expect_listing "$case_name, after the $round install" "$home" "$expected"
  done
  # The build's library, stripped as an install strips it.
  strip -o "$work/QEL.so" "$build/plugin/QEL_artefacts/"*/VST3/QEL.vst3/Contents/"$(uname -m)"-linux/QEL.so
  cmp -s "$home/.vst3/QEL.vst3/Contents/$(uname -m)-linux/QEL.so" "$work/QEL.so" ||
    fail "$case_name: the installed library is not the build's, stripped"
  expect_stripped "$home/.vst3/QEL.vst3/Contents/$(uname -m)-linux/QEL.so" "$home/.local/bin/QEL"
  grep -qx "Exec=\"$home/.local/bin/QEL\"" "$home/.local/share/applications/qel.desktop" ||
    fail "$case_name: the desktop entry does not start the installed program"
  [ -x "$home/.local/bin/QEL" ] || fail "$case_name: the installed program is not executable"

  run_installer "$home" --uninstall || fail "$case_name: --uninstall failed"
  after="$(listing "$home")"
  if [ "$after" != "$before" ]; then
    fail "$case_name: --uninstall left the home other than it found it"
    diff <(echo "$before") <(echo "$after") || true
  fi
  run_installer "$home" --uninstall | grep -q "nothing to uninstall" ||
    fail "$case_name: a second --uninstall did not report that nothing is installed"
done

# A manifest naming anything no install writes is refused whole: a room, a
# program of the user's, another plug-in reached through "..".
home="$work/home-in-use"
for foreign in \
  "$home/.local/share/Talvik/QEL/0b0c3c2e-5d7a-4f4e-9a53-2f0e8d7c6b1a/room.json" \
  "$home/.local/bin/other-tool" \
  "$home/.vst3/QEL.vst3/../Other.vst3/Contents/x86_64-linux/Other.so"; do
  echo "--- a manifest that names $foreign"
  mkdir -p "$home/.local/share/qel"
  printf 'file %s\nfile %s\n' "$home/.local/share/applications/qel.desktop" "$foreign" \
    >"$home/.local/share/qel/install-manifest.txt"
  # The entry an install writes stays too: nothing of the manifest is acted on.
  mkdir -p "$home/.local/share/applications"
  touch "$home/.local/share/applications/qel.desktop"
  before="$(listing "$home")"
  if run_installer "$home" --uninstall >"$work/out.txt" 2>&1; then
    fail "an uninstall through a manifest that names $foreign succeeded"
  fi
  [ "$(listing "$home")" = "$before" ] || fail "an uninstall through a manifest that names $foreign removed files"
done

finish_checks "install and uninstall"
