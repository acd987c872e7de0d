# shellcheck shell=bash
# Sourced by the build scripts: `jobs_option <script> <value>` prints the value
# of a --jobs option when it is a whole number of at least 1; otherwise it
# says so, as the script, and exits with status 2.
jobs_option() {
  case "$2" in
    '' | *[!0-9]* | 0*)
      echo "$1: --jobs takes a whole number of at least 1, not '$2'" >&2
      exit 2
      ;;
  esac
  echo "$2"
}
