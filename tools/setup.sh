#!/usr/bin/env bash
# Installs every Debian package the build and tests need. Idempotent: packages
# already present are skipped, so a second run costs one dpkg query.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  juce-modules-source
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxrender-dev libgl-dev libpng-dev
  libjpeg62-turbo-dev zlib1g-dev libflac-dev libvorbis-dev libogg-dev
  libfftw3-dev libsoxr-dev fonts-roboto-unhinted
  libgtest-dev libgmock-dev libbenchmark-dev libzita-convolver-dev
  xvfb x11-utils xauth imagemagick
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

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
