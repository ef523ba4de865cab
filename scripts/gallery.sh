#!/bin/bash
# Screenshots of every road level being played, every house level, the menu
# and one cinematic per mode, at 960x540 under xvfb-run, into
# docs/images/gallery/, and docs/gallery.md showing them.
#
#   scripts/gallery.sh [BUILD_DIR]        (default: build)
#
# A level "being played" is its walkthrough cut to its first steps
# (GALLERY_SHARE percent of them, default 60), then 40 frames drawn, at the
# GALLERY_QUALITY preset (default high).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bin=$build/src/app/roadworks
[ -x "$bin" ] || { echo "gallery: no $bin; build the game first" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "gallery: xvfb-run is not installed (package xvfb)" >&2; exit 1; }
share=${GALLERY_SHARE:-60}
quality=${GALLERY_QUALITY:-high}
size=960x540
images=$root/docs/images/gallery
walks=$root/content/walkthroughs
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$images" "$tmp/levels"

source "$root/scripts/lib/first-steps.sh"

# shot NAME FRAMES [WALKTHROUGH]
shot() {
  local name=$1 frames=$2
  local args=(--screenshot "$images/$name.png" --frames "$frames" --size "$size" --quality "$quality")
  [ $# -ge 3 ] && args+=(--walkthrough "$3")
  if ! xvfb-run -a "$bin" "${args[@]}" > "$tmp/$name.log" 2>&1; then
    echo "gallery: $name failed:" >&2
    cat "$tmp/$name.log" >&2
    return 1
  fi
  grep "screenshot:" "$tmp/$name.log" | sed "s/^roadworks: screenshot/$name/"
}

# A few at a time: each run's software renderer uses every core.
jobs_running() { jobs -rp | wc -l; }
run() {
  while [ "$(jobs_running)" -ge "${GALLERY_JOBS:-3}" ]; do sleep 0.2; done
  shot "$@" &
}

run menu 480
# Levels whose walkthrough wins early in its steps (an end cinematic takes
# the rest) are cut sooner, so the picture is of the level being played, not
# of its complete panel.
early_wins=" 10 13 19 "
for n in $(seq -w 0 19); do
  if [[ $early_wins == *" $n "* ]]; then
    share=${GALLERY_EARLY_SHARE:-40} first_steps "$walks/road_$n.json" > "$tmp/road_$n.json"
  else
    first_steps "$walks/road_$n.json" > "$tmp/road_$n.json"
  fi
  run "road_$n" 40 "$tmp/road_$n.json"
done
for n in 0 1 2 3 4; do
  cp "$walks/house_$n.json" "$tmp/house_$n.json"
  first_steps "$walks/levels/house_${n}_play.json" > "$tmp/levels/house_${n}_play.json"
  run "house_$n" 40 "$tmp/house_$n.json"
done
cat > "$tmp/cinematic_road.json" << 'JSON'
{"scene": "GamePlay", "prefs": {"level": 10}, "steps": [{"do": "wait", "seconds": 4}],
 "result": {"path": "/Cinematics/Level_11_Start_Animation.activeInHierarchy", "equals": true}}
JSON
run cinematic_road 5 "$tmp/cinematic_road.json"
cat > "$tmp/cinematic_house.json" << 'JSON'
{"scene": "MainMenu", "prefs": {"modelocked2": 1},
 "steps": [
   {"do": "click", "path": "/Canvas/Main_Menu_Panel/Play"},
   {"do": "wait_until", "path": "/Canvas/Mode_Selection.active", "equals": true, "max_seconds": 4},
   {"do": "click", "path": "/Canvas/Mode_Selection/Mode_3"},
   {"do": "click", "path": "/Canvas/Level_Selection_3/Houses/House_1"},
   {"do": "wait_until", "path": "GamePlay_Handler.enabled", "equals": true, "max_seconds": 4},
   {"do": "wait", "seconds": 2.5}
 ],
 "result": {"path": "/Player.activeInHierarchy", "equals": false}}
JSON
run cinematic_house 5 "$tmp/cinematic_house.json"
wait

{
  echo "# Gallery"
  echo
  echo "Made by \`scripts/gallery.sh\` at $size and the $quality preset under \`xvfb-run\` (Mesa's software renderer):"
  echo "each road level's walkthrough cut to its first $share% of steps, then 40 frames drawn;"
  echo "the house levels likewise; the menu after the splash and consent; one cinematic per mode."
  echo
  echo "| the menu | road levels' opening cinematic (level 11) | house levels' opening cutscene (house 1) |"
  echo "|---|---|---|"
  echo "| ![menu](images/gallery/menu.png) | ![cinematic](images/gallery/cinematic_road.png) | ![cutscene](images/gallery/cinematic_house.png) |"
  echo
  echo "## Road levels"
  echo
  echo "| | | |"
  echo "|---|---|---|"
  row=""
  for n in $(seq 0 19); do
    nn=$(printf '%02d' "$n")
    row+="| level $((n + 1)) (level number $n)<br>![level $((n + 1))](images/gallery/road_$nn.png) "
    if [ $(((n + 1) % 3)) -eq 0 ] || [ "$n" -eq 19 ]; then
      echo "$row|"
      row=""
    fi
  done
  echo
  echo "## House levels"
  echo
  echo "| | | |"
  echo "|---|---|---|"
  echo "| house 1<br>![house 1](images/gallery/house_0.png) | house 2<br>![house 2](images/gallery/house_1.png) | house 3<br>![house 3](images/gallery/house_2.png) |"
  echo "| house 4<br>![house 4](images/gallery/house_3.png) | house 5<br>![house 5](images/gallery/house_4.png) | |"
} > "$root/docs/gallery.md"
echo "gallery: docs/gallery.md and $(ls "$images" | wc -l) pictures in docs/images/gallery/"
