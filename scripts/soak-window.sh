#!/usr/bin/env bash
# Plays the menu, road and house walkthroughs over and over in one window
# under a virtual X server for SECONDS (default an hour), printing resident
# memory per cycle and a summary. Uses the build in build/ (configured here
# when it is not there yet). Extra arguments go to the binary, e.g.
#   scripts/soak-window.sh 60 --soak-walkthrough content/walkthroughs/road_00.json
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
shift || true
scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target roadworks -j"${ROADWORKS_JOBS:-$(nproc)}"
# Sound runs too: SDL's dummy device mixes the clips without a sound card.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1280x720x24" build/src/app/roadworks --soak "$seconds" "$@"
