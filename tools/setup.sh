#!/usr/bin/env bash
# Installs every Debian package the build and tests need. Idempotent: packages
# already present are skipped, so a second run costs one dpkg query.
#
# Usage: tools/setup.sh
set -euo pipefail
# shellcheck source=SCRIPTDIR/script-arguments.sh
source "$(dirname "$0")/script-arguments.sh"
case "${1:-}" in
  -*) script_option "$0" "$1" ;;
  ?*) script_refuse "$0" "takes no arguments, not $1" ;;
esac

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  juce-modules-source
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxrender-dev libgl-dev libpng-dev
  libjpeg62-turbo-dev zlib1g-dev libflac-dev libvorbis-dev libogg-dev
  libfftw3-dev libsoxr-dev fonts-roboto-unhinted libjack-jackd2-dev
  libgtest-dev libgmock-dev libbenchmark-dev libzita-convolver-dev libopenal-dev
  xvfb x11-utils xauth imagemagick xdotool python3
  clang-format clang-tidy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm fetches the pinned icon package; machines of this kind ship Node.js, a
# bare Debian gets Debian's.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

# Another package manager at work (an unattended upgrade) holds apt's locks
# for minutes: apt-get waits for it rather than fail, for up to an hour.
# DPkg::Lock::Timeout makes it wait for dpkg's lock, but apt-get gives up at
# once on the package lists' lock (update) and the downloads' lock (install):
# a run refused for a lock is started again after a pause.
APT_LOCK_WAIT=3600
apt_get() { # apt_get <arguments...>
  local deadline=$((SECONDS + APT_LOCK_WAIT)) said status
  said="$(mktemp)"
  while :; do
    status=0
    # Its errors shown as they come, and kept to tell a lock from a fault.
    { $SUDO apt-get -o "DPkg::Lock::Timeout=$APT_LOCK_WAIT" "$@" 2>&1 1>&3 | tee "$said" >&2; } \
      3>&1 || status=$?
    if ((status == 0)) || ! grep -q "Could not get lock" "$said" || ((SECONDS >= deadline)); then
      rm -f "$said"
      return "$status"
    fi
    echo "setup: another package manager holds apt's lock; trying again in 5 s" >&2
    sleep 5
  done
}

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

# The widget icons: the pinned lucide-static package from the npm registry,
# kept in the user's cache (never in the tree). The tarball's SHA-256 is
# checked, then each icon is copied under its resource name into a folder
# named after the version, which the build reads. A second run finds
# everything in place and only checks it.
REPO="$(cd "$(dirname "$0")/.." && pwd)"
ICON_LIST="$REPO/resources/icons/lucide-icons.txt"
LUCIDE_VERSION="$(awk '$1 == "version" { print $2 }' "$ICON_LIST")"
LUCIDE_SHA256="$(awk '$1 == "sha256" { print $2 }' "$ICON_LIST")"
QEL_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/qel"
NPM_DIR="$QEL_CACHE/npm"
TARBALL="$NPM_DIR/lucide-static-$LUCIDE_VERSION.tgz"
ICON_DIR="$QEL_CACHE/icons/lucide-static-$LUCIDE_VERSION"

tarball_ok() { [ -f "$TARBALL" ] && echo "$LUCIDE_SHA256  $TARBALL" | sha256sum --check --status; }

if ! tarball_ok; then
  mkdir -p "$NPM_DIR"
  rm -f "$TARBALL"
  (cd "$NPM_DIR" && npm pack --silent --cache "$NPM_DIR/.npm" "lucide-static@$LUCIDE_VERSION" >/dev/null)
  if ! tarball_ok; then
    echo "setup: lucide-static-$LUCIDE_VERSION.tgz does not match its pinned SHA-256" >&2
    rm -f "$TARBALL"
    exit 1
  fi
fi

icons_missing=0
while read -r kind resource _; do
  if [ "$kind" = icon ] && [ ! -s "$ICON_DIR/$resource" ]; then icons_missing=1; fi
done <"$ICON_LIST"
if ((icons_missing)); then
  staging="$(mktemp -d "$QEL_CACHE/icons.XXXXXX")"
  trap 'rm -rf "$staging"' EXIT
  tar -xzf "$TARBALL" -C "$staging" package/LICENSE package/icons
  mkdir -p "$staging/out"
  while read -r kind resource lucide; do
    [ "$kind" = icon ] || continue
    cp "$staging/package/icons/$lucide.svg" "$staging/out/$resource"
  done <"$ICON_LIST"
  cp "$staging/package/LICENSE" "$staging/out/LICENSE"
  mkdir -p "$QEL_CACHE/icons"
  rm -rf "$ICON_DIR"
  mv "$staging/out" "$ICON_DIR"
fi
