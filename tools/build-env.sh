# shellcheck shell=bash
# Sourced by the build scripts: the compiler cache's settings, so that every
# build of a checkout (and of other clones of it) shares one cache.
export CCACHE_SLOPPINESS=time_macros
# Paths relative to the checkout, so that a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
