#!/usr/bin/env bash
# Makes the game's sound clips in content/audio/ with free tools: sox for the
# effects and the music loops, espeak-ng for the voice lines, spoken from the
# captions they go with. The clips are committed; run this again only to
# change them. Needs: sox (with its Ogg Vorbis format), espeak-ng, python3.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in sox espeak-ng python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-audio: $tool is missing (Debian: apt-get install sox espeak-ng python3)" >&2
    exit 1
  fi
done
out=content/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Small files: mono, 22.05 kHz, Ogg Vorbis at a low quality (the options go
# before the output file).
small=(-r 22050 -c 1 -C 2)

# Effects.
sox -n "${small[@]}" "$out/click.ogg" synth 0.06 sine 1200 fade 0 0.06 0.04
sox -n "${small[@]}" "$out/horn.ogg" synth 0.8 square 311 square 392 gain -12 fade 0.02 0.8 0.1
# tones FILE FREQ:SECONDS...: short notes one after another.
tones() {
  local file=$1
  shift
  local parts=() i=0
  for note in "$@"; do
    sox -n "$work/tone_$i.wav" synth "${note#*:}" sine "${note%:*}" gain -6 fade 0.01 "${note#*:}" 0.05
    parts+=("$work/tone_$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "${small[@]}" "$file"
}
tones "$out/checkpoint.ogg" 880:0.15 1320:0.25
tones "$out/level_complete.ogg" 523:0.18 659:0.18 784:0.18 1046:0.5
sox -n "${small[@]}" "$out/dust.ogg" synth 2 brownnoise gain -14 fade 0.2 2 0.5
sox -n "${small[@]}" "$out/sand_dust.ogg" synth 2 brownnoise lowpass 800 gain -10 fade 0.2 2 0.5
sox -n "${small[@]}" "$out/roller_dust.ogg" synth 2 brownnoise lowpass 400 tremolo 6 40 gain -10 fade 0.2 2 0.5
sox -n "${small[@]}" "$out/water_spray.ogg" synth 2 whitenoise highpass 2000 gain -18 fade 0.2 2 0.5
sox -n "${small[@]}" "$out/concrete_pour.ogg" synth 2 brownnoise lowpass 300 tremolo 3 60 gain -8 fade 0.2 2 0.5
sox -n "${small[@]}" "$out/stone_crumble.ogg" synth 1.2 brownnoise tremolo 14 90 gain -6 fade 0 1.2 0.6
sox -n "${small[@]}" "$out/rock_drill.ogg" synth 2 square 45 brownnoise tremolo 25 80 gain -16 fade 0.1 2 0.3
sox -n "${small[@]}" "$out/breaker_hammer.ogg" synth 2 square 30 tremolo 12 100 gain -14 fade 0.1 2 0.3

# Machines. Every loop is a whole number of its waves' cycles long, so it
# joins up without a click; a synth of several waves makes one channel each,
# which `remix -` folds into one before the level is set.
loop=(remix - gain -n)
# make_loop NAME WAVES AND EFFECTS...: a 2-second loop. Noise does not come
# round to where it started, so it is made a quarter second longer and that
# quarter is crossfaded over its start: the end runs on into the beginning
# without a click.
make_loop() {
  local name=$1
  shift
  sox -n -r 22050 -c 1 "$work/$name.wav" synth 2.25 "$@"
  sox "$work/$name.wav" "$work/${name}_in.wav" trim 0 0.25 fade t 0.25
  sox "$work/$name.wav" "$work/${name}_out.wav" trim 2 reverse fade t 0.25 reverse
  sox -m -v 1 "$work/${name}_in.wav" -v 1 "$work/${name}_out.wav" "$work/${name}_joined.wav"
  sox "$work/$name.wav" "$work/${name}_rest.wav" trim 0.25 1.75
  sox "$work/${name}_joined.wav" "$work/${name}_rest.wav" "${small[@]}" "$out/$name.ogg"
}
# The engine: a diesel's idle (firing pulses at about 16 per second over a
# low drone) and its load layer (harder, brighter, more harmonics). The game
# mixes them by throttle and raises their pitch with the speed.
make_loop engine_idle sawtooth 31.5 sawtooth 63 sine 126 brownnoise \
  "${loop[@]}" -14 lowpass 380 tremolo 15.75 55 gain -n -5
make_loop engine_load square 47 sawtooth 94 sawtooth 141 brownnoise \
  "${loop[@]}" -14 overdrive 12 lowpass 650 tremolo 23.5 35 gain -n -3
# Start-up: the starter motor turning over, then the engine catching and
# settling to idle. Shut-down: the idle running down to a stop.
sox -n "$work/starter.wav" synth 0.7 square 18-26 brownnoise "${loop[@]}" -14 lowpass 500 \
  tremolo 9 90 gain -n -8
sox -n "$work/catch.wav" synth 0.6 sawtooth 60-31.5 sawtooth 120-63 brownnoise "${loop[@]}" -14 \
  lowpass 400 gain -n -5 fade 0 0.6 0.2
sox "$work/starter.wav" "$work/catch.wav" "${small[@]}" "$out/engine_start.ogg"
sox -n "${small[@]}" "$out/engine_stop.ogg" synth 1.0 sawtooth 31.5-14 sawtooth 63-28 brownnoise \
  "${loop[@]}" -14 lowpass 350 tremolo 12 60 gain -n -6 fade 0 1.0 0.8
# The reverse beeper: a 1100 Hz beep every second.
sox -n "${small[@]}" "$out/reverse_beep.ogg" synth 0.45 sine 1100 gain -8 fade 0.01 0.45 0.02 pad 0 0.55
# Hydraulics: the pump's whine (a 1600 Hz tone in a band of hiss) while a
# ram moves, and the clunk of a ram at the end of its travel.
make_loop hydraulic_whine sine 1600 sine 3200 pinknoise \
  "${loop[@]}" -12 sinc 1300-2200 tremolo 7.5 15 gain -n -9
sox -n "${small[@]}" "$out/hydraulic_clunk.ogg" synth 0.35 sine 85-45 brownnoise "${loop[@]}" -8 \
  lowpass 300 gain -n -2 fade 0 0.35 0.3
# Tools: the mixer's drum turning over its load, the roller's vibrating drum.
make_loop mixer_drum brownnoise sawtooth 55 "${loop[@]}" -10 \
  lowpass 260 tremolo 1.5 70 gain -n -5
make_loop roller_vibration square 38 brownnoise "${loop[@]}" -10 \
  lowpass 140 tremolo 19 50 gain -n -5

# Wheels and tracks on the ground: a steady roar of tyres on asphalt, a soft
# rumble with crackle on dirt, a loose crunch on gravel. And the thud of a
# heavy body hitting something, its level and pitch set by the hit.
make_loop tyre_asphalt pinknoise "${loop[@]}" -12 sinc 250-1400 \
  tremolo 4 12 gain -n -8
make_loop tyre_dirt brownnoise whitenoise "${loop[@]}" -12 \
  lowpass 700 tremolo 11 45 gain -n -6
make_loop tyre_gravel whitenoise brownnoise "${loop[@]}" -12 \
  sinc 600-4500 tremolo 23 85 tremolo 7 40 gain -n -8
sox -n "${small[@]}" "$out/impact_thud.ogg" synth 0.45 sine 70-35 brownnoise "${loop[@]}" -6 \
  lowpass 400 gain -n -1 fade 0 0.45 0.4

# Music: a minute or more each, several voices, played from the scores in
# scripts/music/ by the sequencer there (each note made by sox). Each piece
# ends where it began, so the looping source goes round without a seam.
for score in menu:menu_music city:music_city off_road:music_off_road; do
  python3 scripts/music/sequencer.py "scripts/music/${score%%:*}.txt" "$out/${score#*:}.ogg" "${small[@]}"
done

# Voice lines: voice_N speaks the text of caption N of the road levels, and a
# short line of encouragement where no caption goes with it.
python3 - "$work/voices.txt" <<'PY'
import json, sys
scene = json.load(open("content/scenes/GamePlay.json"))
texts = {}
def walk(o):
    name = o.get("name", "")
    if name.startswith("Caption_") and name[8:].isdigit():
        for child in o.get("add_children", []) + o.get("children", []):
            text = child.get("fields", {}).get("Text", {}).get("text")
            if text:
                texts[int(name[8:])] = text
    for child in o.get("children", []) + o.get("add_children", []):
        walk(child)
for root in scene["objects"]:
    walk(root)
spare = ["Well done!", "Keep going.", "Nice driving!", "Careful now.", "Great job!",
         "Almost there.", "That is it!", "Good work, the site is clear."]
with open(sys.argv[1], "w") as f:
    for n in range(32):
        f.write(f"{n}\t{texts.get(n, spare[n % len(spare)])}\n")
PY
while IFS=$'\t' read -r n text; do
  espeak-ng -v en -s 165 -w "$work/voice_$n.wav" "$text"
  sox "$work/voice_$n.wav" "${small[@]}" "$out/voice_$n.ogg"
done < "$work/voices.txt"

echo "made $(ls "$out" | wc -l) clips in $out ($(du -sh "$out" | cut -f1))"
