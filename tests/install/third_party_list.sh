#!/usr/bin/env bash
# The licence files hold what they claim: LICENSE is the GPL version 3, and
# THIRD-PARTY.md names the Debian package of every library the built plug-in
# and application link, so that a library linked later cannot go unlisted.
#   third_party_list.sh <source folder> <binary>...
set -euo pipefail
source_dir="$1"
shift
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"
list="$source_dir/THIRD-PARTY.md"

grep -q "GNU GENERAL PUBLIC LICENSE" "$source_dir/LICENSE" &&
  grep -q "Version 3, 29 June 2007" "$source_dir/LICENSE" ||
  fail "LICENSE is not the GNU General Public License, version 3"
[ -f "$list" ] || fail "THIRD-PARTY.md is missing"

for binary in "$@"; do
  needed="$(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }')"
  [ -n "$needed" ] || fail "$binary names no library"
  for library in $needed; do
    path="$(ldd "$binary" | awk -v name="$library" '$1 == name { print $3 }' || true)"
    case "$library" in
      ld-linux*) package=libc6 ;; # the loader, part of the C library
      *)
        if [ -z "$path" ]; then
          fail "$binary: $library is not found"
          continue
        fi
        # dpkg knows a file by the path its package names, /lib or /usr/lib.
        real="$(readlink -f "$path")"
        package="$( (dpkg -S "$real" || dpkg -S "${real#/usr}" || dpkg -S "$path") 2>/dev/null |
          cut -d: -f1 | sed -n 1p || true)"
        ;;
    esac
    if [ -z "$package" ]; then
      fail "$binary: no Debian package holds $library ($path)"
    elif [ -f "$list" ] && ! grep -qF "\`$package\`" "$list"; then
      fail "$binary links $library of the package $package, which THIRD-PARTY.md does not name"
    fi
  done
done

finish_checks "third-party list"
