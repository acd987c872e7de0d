#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the compile database,
# for the files named or, with none, every product source (dsp, core, audio,
# plugin, uicore), and prints the findings with a count per check. Headers of
# ours are checked through the sources that include them; a header named on
# the command line stands for the source of the same name beside it.
#
# Usage: tools/tidy.sh [-p BUILD_DIR] [-j JOBS] [-o LOG] [FILE...]
#
# BUILD_DIR (default build) must hold compile_commands.json: configure with
# CMake first (the project exports it). The findings do not fail the script;
# a source clang-tidy cannot compile does (exit 2).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=SCRIPTDIR/jobs-option.sh
source "$root/tools/jobs-option.sh"
# shellcheck source=SCRIPTDIR/script-arguments.sh
source "$root/tools/script-arguments.sh"
build="$root/build"
jobs=4
log=""
while (($#)); do
    case "$1" in
    -p)
        [ -d "${2:-}" ] || script_refuse "$0" "-p takes a build folder, not '${2:-}'"
        build="$(cd "$2" && pwd)"
        shift
        ;;
    -j)
        jobs="$(jobs_option tidy.sh "${2:-}")"
        shift
        ;;
    -o)
        [ -n "${2:-}" ] || script_refuse "$0" "-o takes the file to write the findings to"
        log="$2"
        shift
        ;;
    --)
        shift
        break
        ;;
    -*) script_option "$0" "$1" ;;
    *) break ;;
    esac
    shift
done

tidy="$(command -v clang-tidy || command -v clang-tidy-14 || true)"
if [ -z "$tidy" ]; then
    echo "tidy.sh: clang-tidy not found (apt-get install clang-tidy)" >&2
    exit 1
fi
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
    echo "tidy.sh: no $database; configure first: cmake -S . -B build -G Ninja" >&2
    exit 1
fi

# The sources the database compiles, as absolute paths. A unity source of
# the build stands for each source it includes, with its command: clang-tidy
# reads a copy of the database in which every such source has an entry of
# its own.
tidyDatabase="$(mktemp -d)"
trap 'rm -rf "$tidyDatabase"' EXIT
mapfile -t compiled < <(python3 - "$database" "$tidyDatabase/compile_commands.json" <<'PY'
import json, os, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    if not os.path.isabs(path):
        path = os.path.join(entry["directory"], path)
    path = os.path.normpath(path)
    if re.search(r"/Unity/unity_[0-9]+_cxx\.cxx$", path):
        for source in re.findall(r'^#include "([^"]+)"', open(path).read(), re.M):
            part = dict(entry, file=source)
            for key in ("command", "arguments"):
                if key in entry:
                    part[key] = (entry[key].replace(entry["file"], source)
                                 if key == "command" else
                                 [source if a == entry["file"] else a for a in entry[key]])
            entries.append(part)
    else:
        entries.append(dict(entry, file=path))
json.dump(entries, open(sys.argv[2], "w"))
for entry in entries:
    print(entry["file"])
PY
)
declare -A inDatabase=()
for file in "${compiled[@]}"; do
    inDatabase["$file"]=1
done

sources=()
if [ $# -eq 0 ]; then
    for file in "${compiled[@]}"; do
        case "${file#"$root"/}" in
        dsp/* | core/* | audio/* | plugin/* | uicore/*) sources+=("$file") ;;
        esac
    done
else
    for given in "$@"; do
        file="$(realpath -m "$given")"
        case "$file" in
        *.h | *.hpp) file="${file%.*}.cpp" ;;
        esac
        if [ -z "${inDatabase[$file]:-}" ]; then
            echo "tidy.sh: $given is not compiled by $database" >&2
            exit 1
        fi
        sources+=("$file")
    done
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
echo "clang-tidy ($("$tidy" --version | grep -o 'version [0-9.]*')) over ${#sources[@]} sources, $jobs at a time"

# The checked-in header filter names folders relative to the root; the
# database's paths are absolute, so the same filter is given anchored at it.
headerFilter="^$root/(dsp|core|audio|plugin|uicore)/"
output="$(mktemp)"
trap 'rm -f "$output"; rm -rf "$tidyDatabase"' EXIT
status=0
# The build's -Werror would turn every clang warning outside the checked-in
# checks into an error that stops the source's check: warnings stay warnings.
printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$jobs" "$tidy" -p "$tidyDatabase" --quiet --header-filter="$headerFilter" \
        --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error >"$output" 2>/dev/null ||
    status=$?

# A header's finding shows once per source including it: each counts once.
findings="$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): .*\[[a-z0-9.,-]+\]$' "$output" | sort -u || true)"
if [ -n "$log" ]; then
    printf '%s\n' "$findings" >"$log"
fi
if [ -n "$findings" ]; then
    printf '%s\n' "$findings" | sed "s|^$root/||"
    echo
    echo "findings per check:"
    printf '%s\n' "$findings" | grep -oE '\[[a-z0-9.,-]+\]$' | tr -d '[]' | tr ',' '\n' |
        sort | uniq -c | sort -rn
    echo "$(printf '%s\n' "$findings" | wc -l) findings in all"
else
    echo "no findings"
fi
if grep -qE ': error: ' "$output" || [ "$status" -ge 124 ]; then
    echo "tidy.sh: clang-tidy could not check every source (see the errors above)" >&2
    exit 2
fi
