#!/bin/bash
# The frame rates of the README's table: the menu, level 0 and level 10 being
# played and on their result panel, at 1280x720 under xvfb-run (Mesa's
# software renderer), at the medium and high presets on the whole machine and
# at the low preset on two cores (taskset -c 0,1). Prints the table's rows.
#
#   scripts/frame-rates.sh [BUILD_DIR]     (default build; a Release build)
#
# Run it on a quiet machine: llvmpipe shares the cores with everything else.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bin=$build/src/app/roadworks
[ -x "$bin" ] || { echo "frame-rates: no $bin; build the game first" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "frame-rates: xvfb-run is not installed (package xvfb)" >&2; exit 1; }
frames=${FRAME_RATE_FRAMES:-600}
walks=$root/content/walkthroughs
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$root/scripts/lib/first-steps.sh"

# Being played: the walkthrough's first 40 per cent of steps, as the gallery.
share=40
first_steps "$walks/road_00_backhoe_boom.json" > "$tmp/level0_played.json"
first_steps "$walks/road_10.json" > "$tmp/level10_played.json"
declare -A scenes=(
  [menu]=""
  ["level 0, being played"]="$tmp/level0_played.json"
  ["level 10, being played"]="$tmp/level10_played.json"
  ["level 0, result panel"]="$walks/road_00_backhoe_boom.json"
  ["level 10, result panel"]="$walks/road_10.json"
)
order=(menu "level 0, being played" "level 10, being played" "level 0, result panel" "level 10, result panel")

row() {
  local label=$1 preset=$2 cores=$3 walk=$4
  local args=(--data-dir "$tmp/data" --screenshot "$tmp/shot.png" --frames "$frames" --size 1280x720
              --quality "$preset")
  [ -n "$walk" ] && args+=(--walkthrough "$walk")
  rm -rf "$tmp/data"
  local pin=()
  [ "$cores" != all ] && pin=(taskset -c "$cores")
  local line
  if ! line=$("${pin[@]}" xvfb-run -a "$bin" "${args[@]}" 2>&1 | grep "screenshot:"); then
    echo "frame-rates: $label at $preset gave no frame rate" >&2
    return 1
  fi
  # "N frames, F frames per second; per frame L ms of game logic, D ms of
  # drawing, C draw calls of M meshes (P quality)"
  local fps draw calls meshes
  fps=$(sed -E 's/.* ([0-9.]+) frames per second.*/\1/' <<< "$line")
  draw=$(sed -E 's/.* ([0-9.]+) ms of drawing.*/\1/' <<< "$line")
  calls=$(sed -E 's/.* ([0-9]+) draw calls.*/\1/' <<< "$line")
  meshes=$(sed -E 's/.* of ([0-9]+) meshes.*/\1/' <<< "$line")
  local where=$label
  [ "$cores" != all ] && where="$label, \`taskset -c $cores\`"
  printf '| %s | %s | %.0f | %s ms | %s / %s |\n' "$where" "$preset" "$fps" "$draw" "$calls" "$meshes"
}

echo "| scene | preset | frames per second | drawing per frame | draw calls / meshes a frame |"
echo "|---|---|---|---|---|"
for preset in medium high; do
  for scene in "${order[@]}"; do
    row "$scene" "$preset" all "${scenes[$scene]}"
  done
done
for scene in "${order[@]}"; do
  row "$scene" low 0,1 "${scenes[$scene]}"
done
