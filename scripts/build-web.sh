#!/usr/bin/env bash
# Builds the game for the browser into build-web/game/: the libraries for
# WebAssembly first (scripts/web/build-deps.sh, from Debian's sources, into
# build-web/prefix), then the game with Debian's Emscripten, then the page
# beside it. Serve the folder with scripts/serve-web.sh.
#
#   scripts/build-web.sh [--prefix DIR]
#
# --prefix uses libraries already built there instead of building them.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

prefix=""
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix)
      prefix="${2:?--prefix needs a folder}"
      shift 2
      ;;
    -h | --help)
      sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "build-web: unknown argument '$1' (known: --prefix DIR)" >&2
      exit 2
      ;;
  esac
done

# The header-only libraries and the typeface come from the desktop's packages.
scripts/install-deps.sh
if [ -z "$prefix" ]; then
  if [ ! -x scripts/web/build-deps.sh ]; then
    echo "build-web: scripts/web/build-deps.sh is missing: it builds the WebAssembly libraries" >&2
    exit 1
  fi
  prefix="$repo/build-web/prefix"
  scripts/web/build-deps.sh "$prefix"
fi
prefix="$(cd "$prefix" && pwd)"

# Emscripten's link step runs JavaScript tools that need Debian's node-acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
out="$repo/build-web/game"
emcmake cmake -G Ninja -C cmake/web.cmake -S . -B "$out" "-DROADWORKS_WEB_PREFIX=$prefix" >/dev/null
cmake --build "$out" --target roadworks -j "${JOBS:-${ROADWORKS_JOBS:-$(nproc)}}"
cp web/index.html "$out/index.html"
echo "build-web: the game is in $out (index.html, roadworks.js, .wasm, .worker.js, .data)"
