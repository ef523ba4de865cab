#!/usr/bin/env python3
"""Plays a score (scripts/music/*.txt) through sox into one audio file.

A score is plain text, one statement a line, `#` to the end of a line is a
comment (a sharp inside a note is not):

    tempo 112                 beats a minute; a step is an eighth note, half a beat
    voice NAME WAVE GAIN [ATTACK RELEASE]
                              a part: a sox synth wave (sine, square, triangle,
                              sawtooth, pluck, ...) or `drums`, its level in dB,
                              and the seconds its notes fade in and out
    pattern NAME              the lines after it, up to the next pattern, are
      VOICE: TOKENS ...       what each voice plays, one token a step:
                                C4 F#3 Bb2     a note (octave 4 holds middle C)
                                C4+E4+G4       a chord
                                -              the note before goes on
                                .              silence
                                k s h t        for drums: kick, snare, hat, tom
                              `|` between tokens is only for the eye.
    song NAME NAME ...        the patterns in the order they play

Every voice of a pattern must fill the same number of steps. Each note is
made once by sox and reused; each voice is joined end to end, the voices
mixed, and the mix written where the command line says, with the sox output
options given after the file names. Needs sox.
"""

import math
import os
import re
import subprocess
import sys
import tempfile

# A `#` that starts a word starts a comment; in F#3 it is a sharp.
COMMENT = re.compile(r"(^|\s)#.*$")
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = {
    # kick: a falling thump; snare: a crack of noise over a low body; hat: a
    # tick of hiss; tom: a lower, longer thump.
    "k": ["synth", "0.25", "sine", "90-40", "fade", "0", "0.25", "0.2", "gain", "-2"],
    "s": ["synth", "0.18", "whitenoise", "sine", "180", "remix", "-", "bandpass", "1800", "1.2",
          "fade", "0", "0.18", "0.16", "gain", "-4"],
    "h": ["synth", "0.05", "whitenoise", "highpass", "6000", "fade", "0", "0.05", "0.045",
          "gain", "-12"],
    "t": ["synth", "0.35", "sine", "130-70", "fade", "0", "0.35", "0.3", "gain", "-4"],
}


class ScoreError(Exception):
    pass


def frequency(name, where):
    match = NOTE.match(name)
    if not match:
        raise ScoreError(f"{where}: \"{name}\" is not a note (C4, F#3, Bb2)")
    letter, accidental, octave = match.groups()
    semitone = SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    midi = 12 * (int(octave) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def read_score(path):
    tempo = None
    voices = {}
    patterns = {}
    song = []
    current = None
    for number, raw in enumerate(open(path), 1):
        where = f"{path}:{number}"
        line = COMMENT.sub("", raw).strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "tempo":
            tempo = float(words[1])
        elif words[0] == "voice":
            if len(words) not in (4, 6):
                raise ScoreError(f"{where}: voice NAME WAVE GAIN [ATTACK RELEASE]")
            attack, release = (words[4], words[5]) if len(words) == 6 else ("0.01", "0.05")
            voices[words[1]] = {"wave": words[2], "gain": words[3], "attack": float(attack),
                                "release": float(release)}
        elif words[0] == "pattern":
            current = words[1]
            patterns[current] = {}
        elif words[0] == "song":
            song += words[1:]
        elif ":" in words[0]:
            if current is None:
                raise ScoreError(f"{where}: a voice line before any pattern")
            voice = words[0].rstrip(":")
            if voice not in voices:
                raise ScoreError(f"{where}: no voice \"{voice}\"")
            tokens = [t for t in words[1:] if t != "|"]
            patterns[current].setdefault(voice, []).extend((t, where) for t in tokens)
        else:
            raise ScoreError(f"{where}: cannot read \"{line}\"")
    if tempo is None or tempo <= 0:
        raise ScoreError(f"{path}: no tempo")
    for name in song:
        if name not in patterns:
            raise ScoreError(f"{path}: the song plays \"{name}\", which no pattern names")
    for name, parts in patterns.items():
        lengths = {len(tokens) for tokens in parts.values()}
        if len(lengths) > 1:
            raise ScoreError(f"{path}: pattern \"{name}\" has voices of {sorted(lengths)} steps")
    return tempo, voices, patterns, song


def events(tokens):
    """(token, steps) for each note or rest, holds folded into the note before."""
    out = []
    for token, where in tokens:
        if token == "-":
            if not out:
                raise ScoreError(f"{where}: \"-\" holds nothing")
            out[-1][1] += 1
        else:
            out.append([token, 1, where])
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: sequencer.py SCORE OUTPUT [sox output options...]")
    score, output, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        tempo, voices, patterns, song = read_score(score)
    except ScoreError as error:
        sys.exit(f"sequencer: {error}")
    step = 60.0 / tempo / 2.0  # an eighth note
    rate = "22050"
    with tempfile.TemporaryDirectory() as work:
        made = {}

        def render(voice, token, steps, where):
            key = (voice, token, steps)
            if key in made:
                return made[key]
            seconds = steps * step
            spec = voices[voice]
            file = os.path.join(work, f"n{len(made)}.wav")
            base = ["sox", "-V1", "-n", "-r", rate, "-c", "1", file]
            if token == ".":
                command = base + ["trim", "0", f"{seconds:.5f}"]
            elif spec["wave"] == "drums":
                if token not in DRUMS:
                    raise ScoreError(f"{where}: \"{token}\" is not a drum (k, s, h, t)")
                command = base + DRUMS[token] + ["gain", spec["gain"], "pad", "0", "1",
                                                 "trim", "0", f"{seconds:.5f}"]
            else:
                waves = []
                for name in token.split("+"):
                    waves += [spec["wave"], f"{frequency(name, where):.3f}"]
                release = min(spec["release"], seconds / 2)
                command = base + ["synth", f"{seconds:.5f}"] + waves + [
                    "remix", "-", "gain", "-n", spec["gain"], "fade", "q", f"{spec['attack']:.3f}",
                    f"{seconds:.5f}", f"{release:.3f}"]
            subprocess.run(command, check=True)
            made[key] = file
            return file

        tracks = []
        try:
            for voice in voices:
                files = []
                for name in song:
                    tokens = patterns[name].get(voice)
                    if tokens is None:
                        # A voice a pattern leaves out rests through it.
                        some = next(iter(patterns[name].values()))
                        tokens = [(".", name)] * len(some)
                    for token, steps, where in events(tokens):
                        files.append(render(voice, token, steps, where))
                if not files:
                    continue
                track = os.path.join(work, f"voice_{voice}.wav")
                # Joined in batches: one sox call takes only so many files.
                joined = []
                for start in range(0, len(files), 200):
                    part = os.path.join(work, f"{voice}_{start}.wav")
                    subprocess.run(["sox"] + files[start:start + 200] + [part], check=True)
                    joined.append(part)
                subprocess.run(["sox"] + joined + [track], check=True)
                tracks.append(track)
        except ScoreError as error:
            sys.exit(f"sequencer: {error}")
        mix = ["sox", "-m"] + tracks if len(tracks) > 1 else ["sox"] + tracks
        subprocess.run(mix + options + [output, "gain", "-n", "-3"], check=True)
        length = sum(len(next(iter(patterns[name].values()))) for name in song) * step
        print(f"{output}: {length:.1f} s, {len(tracks)} voices, {len(made)} notes made")


if __name__ == "__main__":
    main()
