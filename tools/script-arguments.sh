# shellcheck shell=bash
# Sourced by the scripts of tools/: their --help and the refusal of an
# argument they do not take, both from the comment at the top of the script
# (every line after the first, up to the first that is not a comment), whose
# "Usage:" line and the lines indented under it are the usage.
#   script_help <script>             prints that comment, without its "# "
#   script_refuse <script> <reason>  prints "<name>: <reason>" and the usage
#                                    to standard error, and exits with status 2
#   script_option <script> <option>  for an option the script does not take
#                                    itself: -h and --help print the help
#                                    and exit with status 0; any other is
#                                    refused as unknown
script_help() {
  awk 'NR == 1 { next } !/^#/ { exit } { sub(/^# ?/, ""); print }' "$1"
}

script_usage() {
  awk 'NR == 1 { next } !/^#/ { exit }
       /^# Usage:/ { on = 1; sub(/^# /, ""); print; next }
       on && /^#        / { sub(/^# /, ""); print; next }
       { on = 0 }' "$1"
}

script_refuse() {
  echo "$(basename "$1"): $2" >&2
  script_usage "$1" >&2
  exit 2
}

script_option() {
  case "$2" in
    -h | --help)
      script_help "$1"
      exit 0
      ;;
    *) script_refuse "$1" "unknown option $2" ;;
  esac
}
