#!/usr/bin/env bash
# Installs what the build needs (tools/setup.sh), builds the Release
# configuration in build-release/ (no debug information) and installs QEL
# where hosts and desktops look for it:
#
#   per user (default)                      --system
#   ~/.vst3/QEL.vst3                        /usr/local/lib/vst3/QEL.vst3
#   ~/.local/bin/QEL                        /usr/local/bin/QEL
#   ~/.local/share/applications/qel.desktop /usr/local/share/applications/qel.desktop
#   ~/.local/share/icons/hicolor/scalable/apps/qel.svg   (likewise)
#   ~/.local/share/qel/install-manifest.txt (likewise): what was installed
#
# The files come from the project's CMake install rules (cmake/QelInstall.cmake),
# installed into a staging folder first, so a failed build or install leaves
# an earlier installation as it was. An earlier installation of the same kind
# is removed before the new one is placed.
#
# --uninstall removes exactly what the manifest lists: its files, then the
# folders the install created, where they are empty. The rooms
# (~/.local/share/Talvik/QEL) are never touched, by either direction.
#
# What is installed is stripped of its symbol tables. The build runs as many
# compile jobs as the machine has processors, or N with --jobs N.
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=SCRIPTDIR/jobs-option.sh
source "$REPO/tools/jobs-option.sh"

usage() {
  cat <<'EOF'
Usage: tools/install.sh [--system] [--uninstall] [--from-build DIR] [--jobs N]
  (none)            build the Release configuration and install for this user
  --system          install into /usr/local (through sudo when not root)
  --uninstall       remove what the last install of that kind placed
  --from-build DIR  install what the configured build folder DIR already holds,
                    without set-up or build
  --jobs N          build with at most N compile jobs at once (default: one per
                    processor)
EOF
}

die() {
  echo "install: $*" >&2
  exit 1
}

mode=user
action=install
from_build=""
jobs="$(nproc)"
while (($#)); do
  case "$1" in
    --jobs)
      jobs="$(jobs_option install "${2:-}")"
      shift
      ;;
    --system) mode=system ;;
    --uninstall) action=uninstall ;;
    --from-build)
      (($# > 1)) || {
        echo "install: --from-build needs the build folder" >&2
        usage >&2
        exit 2
      }
      shift
      from_build="$1"
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "install: unknown option $1" >&2
      usage >&2
      exit 2
      ;;
  esac
  shift
done

SUDO=""
if [ "$mode" = system ]; then
  ROOT=/usr/local
  VST3_DIR="$ROOT/lib/vst3"
  BIN_DIR="$ROOT/bin"
  DATA_DIR="$ROOT/share"
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "--system needs root or sudo"
    SUDO=sudo
  fi
else
  case "${HOME:-}" in
    /?*) ;;
    *) die "HOME is not an absolute path" ;;
  esac
  ROOT="${HOME%/}"
  VST3_DIR="$ROOT/.vst3"
  BIN_DIR="$ROOT/.local/bin"
  DATA_DIR="$ROOT/.local/share"
  # The desktop reads its menu from $XDG_DATA_HOME when that is an absolute path.
  if [ -n "${XDG_DATA_HOME:-}" ] && [ "${XDG_DATA_HOME#/}" != "$XDG_DATA_HOME" ]; then
    DATA_DIR="${XDG_DATA_HOME%/}"
  fi
fi
MANIFEST="$DATA_DIR/qel/install-manifest.txt"

# Whether a manifest line may be acted on: a file inside the places an install
# writes, or a folder under the install's root; absolute, with no "." or ".."
# component, never inside the room store.
is_owned() {
  local kind="$1" path="$2"
  case "$path" in
    /*) ;;
    *) return 1 ;;
  esac
  case "$path/" in
    *$'\n'* | *//* | */./* | */../*) return 1 ;;
  esac
  case "$path/" in
    "$DATA_DIR/Talvik/"*) return 1 ;;
  esac
  if [ "$kind" = file ]; then
    case "$path" in
      "$VST3_DIR/QEL.vst3/"* | "$BIN_DIR/QEL" | "$DATA_DIR/applications/"* | \
        "$DATA_DIR/icons/"* | "$MANIFEST") return 0 ;;
    esac
  elif [ "$kind" = dir ]; then
    case "$path" in
      "$ROOT/"* | "$DATA_DIR/"* | "$DATA_DIR") return 0 ;;
    esac
  fi
  return 1
}

uninstall() {
  [ -f "$MANIFEST" ] || {
    echo "install: nothing to uninstall: $MANIFEST does not exist"
    return 0
  }
  local kind path
  local files=() dirs=()
  while IFS=' ' read -r kind path; do
    case "$kind" in
      '' | '#'*) continue ;;
    esac
    is_owned "$kind" "$path" || die "$MANIFEST names '$path' ($kind), which no install of QEL writes; nothing removed"
    if [ "$kind" = file ]; then files+=("$path"); else dirs+=("$path"); fi
  done <"$MANIFEST"
  for path in "${files[@]}"; do
    $SUDO rm -f -- "$path"
  done
  # Folders in the reverse order of their creation: children first. A folder
  # that holds anything else stays.
  local i
  for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do
    $SUDO rmdir -- "${dirs[i]}" 2>/dev/null || true
  done
  echo "install: removed ${#files[@]} files of QEL ($mode)"
}

if [ "$action" = uninstall ]; then
  uninstall
  exit 0
fi

# ---- Build ---------------------------------------------------------------------
if [ -n "$from_build" ]; then
  [ -f "$from_build/cmake_install.cmake" ] || die "$from_build is not a configured build folder"
  from_build="$(cd "$from_build" && pwd)"
fi
cd "$REPO"
if [ -z "$from_build" ]; then
  bash tools/setup.sh
  source tools/build-env.sh
  from_build=build-release
  cmake -S . -B "$from_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCHMARKS=OFF \
    -DQEL_WARNINGS_AS_ERRORS=OFF
  # The build's own tools (the response-table generator) run as many threads
  # as the build runs jobs.
  CMAKE_BUILD_PARALLEL_LEVEL="$jobs" cmake --build "$from_build" -j "$jobs" \
    --target QEL_VST3 QEL_Standalone
fi

# ---- Stage ---------------------------------------------------------------------
stage="$(mktemp -d "${TMPDIR:-/tmp}/qel-install.XXXXXX")"
manifest_draft="$stage.manifest"
trap 'rm -rf "$stage" "$manifest_draft"' EXIT
for component in vst3 standalone; do
  cmake --install "$from_build" --prefix "$stage" --component "$component" --strip >/dev/null
done
[ -z "$(find "$stage" ! -type f ! -type d)" ] || die "the staged install holds something other than files and folders"

# The menu entry starts the installed program by its full path: ~/.local/bin
# is on PATH only from the next login, if at all.
exec_path="$BIN_DIR/QEL"
case "$exec_path" in
  *[\"\`\$\\%]* | *$'\n'*) die "$exec_path cannot be written into a desktop entry" ;;
esac
sed -i "s|^Exec=.*|Exec=\"$exec_path\"|" "$stage/share/applications/qel.desktop"

# ---- Place ---------------------------------------------------------------------
if [ -f "$MANIFEST" ]; then uninstall; fi

: >"$manifest_draft"
record() { printf '%s %s\n' "$1" "$2" >>"$manifest_draft"; }
# Writes the manifest of what is placed so far; the manifest lists itself.
write_manifest() {
  make_dirs "$(dirname "$MANIFEST")"
  record file "$MANIFEST"
  $SUDO install -m 644 "$manifest_draft" "$MANIFEST"
}
# Creates the folder and each missing parent, recording each it made.
make_dirs() {
  local dir="$1" missing=()
  while [ ! -d "$dir" ]; do
    missing=("$dir" "${missing[@]}")
    dir="$(dirname "$dir")"
  done
  for dir in "${missing[@]}"; do
    $SUDO mkdir -- "$dir" || return 1
    record dir "$dir"
  done
}
placed=0
place_all() {
  local relative destination
  while IFS= read -r -d '' relative; do
    relative="${relative#./}"
    case "$relative" in
      lib/vst3/*) destination="$VST3_DIR/${relative#lib/vst3/}" ;;
      bin/*) destination="$BIN_DIR/${relative#bin/}" ;;
      share/*) destination="$DATA_DIR/${relative#share/}" ;;
      *)
        echo "install: unexpected file in the install: $relative" >&2
        return 1
        ;;
    esac
    make_dirs "$(dirname "$destination")" || return 1
    # install(1) replaces a file by unlinking it first: a host that has the
    # old library mapped keeps running on it.
    $SUDO install -m "$(stat -c %a "$stage/$relative")" "$stage/$relative" "$destination" || return 1
    record file "$destination"
    placed=$((placed + 1))
  done < <(cd "$stage" && find . -type f -print0 | sort -z)
}
if ! place_all; then
  write_manifest
  again="$0 --uninstall"
  if [ "$mode" = system ]; then again+=" --system"; fi
  die "installation incomplete; '$again' removes what was placed"
fi
write_manifest

echo "install: QEL installed ($mode), $placed files:"
echo "  VST3 plug-in  $VST3_DIR/QEL.vst3"
echo "  application   $BIN_DIR/QEL (and in the desktop's menu)"
echo "  manifest      $MANIFEST"
echo "Let your host rescan its plug-ins to find QEL."
if [ "$mode" = user ]; then
  case ":$PATH:" in
    *":$BIN_DIR:"*) ;;
    *) echo "$BIN_DIR is not on PATH: start the application from the menu or by its full path." ;;
  esac
fi
