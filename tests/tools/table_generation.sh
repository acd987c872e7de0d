#!/usr/bin/env bash
# The build step that puts the response tables in place
# (tools/hrtf_tables/generate.cmake), with a stand-in for the generator that
# notes its arguments: the generator is given the build's job count where the
# build says it (CMAKE_BUILD_PARALLEL_LEVEL, make's -jN) and none otherwise;
# tables taken from the cache are put in place without touching a user's
# <table>.part.
#   table_generation.sh <generate.cmake>
set -euo pipefail
script="$(realpath "$1")"
# shellcheck source=SCRIPTDIR/../support/shell/checks.sh
source "$(dirname "$0")/../support/shell/checks.sh"

cat >"$work/generator" <<'STUB'
#!/usr/bin/env bash
echo "$*" >"$(dirname "$0")/arguments"
for output in "${@: -2}"; do echo table >"$output"; done
STUB
chmod +x "$work/generator"

# Runs the step with the environment given; the tables go to $work/m, $work/p.
generate() { # generate <cache entry or ""> <VAR=value...>
  local entry="$1"
  shift
  rm -f "$work/arguments" "$work/m" "$work/p"
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u MAKEFLAGS "$@" cmake -DTOOL="$work/generator" \
    -DPACK="$work/pack" -DMEASURED="$work/m" -DMINPHASE="$work/p" -DCACHE_ENTRY="$entry" \
    -P "$script" >"$work/out" 2>&1 || fail "generate $*: $(cat "$work/out")"
}

# environment (variables apart by ";") | the generator's arguments
cases=(
  "CMAKE_BUILD_PARALLEL_LEVEL=3|tables --jobs 3 $work/pack $work/m $work/p"
  "MAKEFLAGS=s -j5 --jobserver-auth=3,4|tables --jobs 5 $work/pack $work/m $work/p"
  "MAKEFLAGS=-j12|tables --jobs 12 $work/pack $work/m $work/p"
  "CMAKE_BUILD_PARALLEL_LEVEL=2;MAKEFLAGS=-j7|tables --jobs 2 $work/pack $work/m $work/p"
  "MAKEFLAGS=s -j --jobserver-auth=3,4|tables $work/pack $work/m $work/p"
  "CMAKE_BUILD_PARALLEL_LEVEL=0|tables $work/pack $work/m $work/p"
  "CMAKE_BUILD_PARALLEL_LEVEL=many|tables $work/pack $work/m $work/p"
  "QEL_NOTHING=1|tables $work/pack $work/m $work/p"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r environment expected <<<"$entry"
  IFS=';' read -ra variables <<<"$environment"
  generate "" "${variables[@]}"
  [ "$(cat "$work/arguments" 2>/dev/null)" = "$expected" ] ||
    fail "$environment: ran '$(cat "$work/arguments" 2>/dev/null)', expected '$expected'"
done

# From the cache: the generator does not run, the user's files stay.
mkdir "$work/entry"
echo measured >"$work/entry/sadie_48k.bin"
echo minimum >"$work/entry/sadie_48k_minphase.bin"
echo mine >"$work/m.part"
generate "$work/entry" QEL_NOTHING=1
[ ! -e "$work/arguments" ] || fail "the generator ran although the cache holds the tables"
if [ "$(cat "$work/m")" != measured ] || [ "$(cat "$work/p")" != minimum ]; then
  fail "the cached tables were not put in place"
fi
[ "$(cat "$work/m.part")" = mine ] || fail "the user's m.part changed"
stray="$(find "$work" -maxdepth 1 -name '[mp].*' ! -name m.part -printf '%f ')"
[ -z "$stray" ] || fail "left $stray"

finish_checks "table generation"
