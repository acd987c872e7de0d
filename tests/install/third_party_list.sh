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

# What each binary links, resolved by one ldd per binary; the Debian packages
# of all their files then come from one dpkg query (each query reads dpkg's
# whole file database, seconds on a loaded machine).
links=() # binary|library|path as ldd found it|real path
for binary in "$@"; do
  needed="$(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }')"
  [ -n "$needed" ] || fail "$binary names no library"
  resolved="$(ldd "$binary" || true)"
  for library in $needed; do
    path="$(awk -v name="$library" '$1 == name { print $3 }' <<<"$resolved")"
    real=""
    [ -n "$path" ] && real="$(readlink -f "$path")"
    links+=("$binary|$library|$path|$real")
  done
done

# dpkg knows a file by the path its package names, /lib or /usr/lib: the
# real path, the real path without /usr, then the path ldd gave.
declare -A package_of=()
candidates=()
for link in "${links[@]}"; do
  IFS='|' read -r _ _ path real <<<"$link"
  [ -n "$path" ] && candidates+=("$real" "${real#/usr}" "$path")
done
if ((${#candidates[@]})); then
  while IFS= read -r line; do
    case "$line" in diversion*) continue ;; esac
    file="${line##*: }"
    [ -n "${package_of[$file]:-}" ] || package_of[$file]="${line%%:*}"
  done < <(printf '%s\n' "${candidates[@]}" | sort -u | xargs -d '\n' dpkg -S 2>/dev/null || true)
fi

for link in "${links[@]}"; do
  IFS='|' read -r binary library path real <<<"$link"
  case "$library" in
    ld-linux*) package=libc6 ;; # the loader, part of the C library
    *)
      if [ -z "$path" ]; then
        fail "$binary: $library is not found"
        continue
      fi
      package="${package_of[$real]:-${package_of[${real#/usr}]:-${package_of[$path]:-}}}"
      ;;
  esac
  if [ -z "$package" ]; then
    fail "$binary: no Debian package holds $library ($path)"
  elif [ -f "$list" ] && ! grep -qF "\`$package\`" "$list"; then
    fail "$binary links $library of the package $package, which THIRD-PARTY.md does not name"
  fi
done

finish_checks "third-party list"
