# shellcheck shell=bash
# Sourced by the install checks: expect_stripped FILE... fails (through the
# caller's fail function) for each ELF file that still carries a symbol table
# or debug information, the sections `strip` removes.
expect_stripped() {
  local file sections
  for file in "$@"; do
    if ! sections="$(readelf -S -W "$file" 2>&1)"; then
      fail "$file cannot be read as an ELF file: $sections"
      continue
    fi
    sections="$(grep -oE '\.(symtab|debug_[a-z_]+)' <<<"$sections" | sort -u | tr '\n' ' ' || true)"
    [ -z "$sections" ] || fail "$file is not stripped: it has $sections"
  done
}
