#!/usr/bin/env python3
"""Synthesises the game's background music, assets/bgSound.ogg.

An original eight-bar loop in A minor at 120 beats a minute (16 seconds): a
bell-like melody over an arpeggio and a soft bass, with an echo. Everything
is rendered on a circular buffer, so note tails and echoes that run past the
end come back at the start and the loop has no seam.

Usage: tools/make_bgsound.py [OUT.ogg]   (needs oggenc, Debian: vorbis-tools;
without it, or with OUT.wav, a WAV file is written instead.)
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
BPM = 120
BEAT = 60.0 / BPM
BARS = 8
N = int(round(BARS * 4 * BEAT * RATE))

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
        "A": 9, "A#": 10, "B": 11}


def freq(name):
    """'A4' -> 440 Hz."""
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# One chord a bar: root for the bass, three tones for the arpeggio.
CHORDS = [
    ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]),
    ("C3", ["C4", "E4", "G4"]),
    ("G2", ["G3", "B3", "D4"]),
    ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]),
    ("D3", ["D4", "F4", "A4"]),
    ("E2", ["E3", "G#3", "B3"]),
]

# The melody: (note, beats) per bar, four beats each.
MELODY = [
    [("E5", 1), ("A5", 1), ("G5", 1), ("E5", 1)],
    [("F5", 2), ("E5", 1), ("C5", 1)],
    [("E5", 1), ("G5", 1), ("C6", 1), ("B5", 1)],
    [("D6", 2), ("B5", 2)],
    [("C6", 1), ("B5", 1), ("A5", 1), ("E5", 1)],
    [("F5", 1), ("A5", 1), ("C6", 2)],
    [("D6", 1), ("C6", 1), ("A5", 1), ("F5", 1)],
    [("G#5", 2), ("B5", 1), ("E5", 1)],
]

buf = [0.0] * N


def add_note(start_s, f, length_s, amp, partials, decay, attack=0.006):
    """Adds a decaying note; its tail wraps around the loop."""
    start = int(round(start_s * RATE))
    tail = int((length_s + decay * 4) * RATE)
    release = length_s
    w = [2 * math.pi * f * k / RATE for k, _ in partials]
    for i in range(tail):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        if t > release:  # let go of the key: a quicker fade
            env *= math.exp(-(t - release) / (decay * 0.35))
        if env < 1e-4 and t > attack:
            break
        s = 0.0
        for (k, a), wk in zip(partials, w):
            s += a * math.sin(wk * i)
        buf[(start + i) % N] += amp * env * s


BELL = [(1, 1.0), (2, 0.32), (3, 0.12), (4.2, 0.05)]
PLUCK = [(1, 1.0), (3, 0.18), (5, 0.06)]
BASS = [(1, 1.0), (2, 0.35), (3, 0.1)]

for bar, (root, tones) in enumerate(CHORDS):
    t0 = bar * 4 * BEAT
    # Bass on beats one and three.
    for beat in (0, 2):
        add_note(t0 + beat * BEAT, freq(root), 2 * BEAT * 0.9, 0.55, BASS, 0.7)
    # Arpeggio in eighths: up and down the chord.
    order = [0, 1, 2, 1, 0, 1, 2, 1]
    for k, idx in enumerate(order):
        f = freq(tones[idx]) * (2 if k in (2, 6) else 1)
        add_note(t0 + k * BEAT / 2, f, BEAT / 2 * 0.8, 0.16, PLUCK, 0.25)
    # Melody.
    t = t0
    for name, beats in MELODY[bar]:
        add_note(t, freq(name), beats * BEAT * 0.85, 0.36, BELL, 0.45 + 0.15 * beats)
        t += beats * BEAT

# Echo: a dotted eighth, fading; circular so the loop stays seamless.
delay = int(round(0.75 * BEAT * RATE))
dry = buf[:]
for k, gain in ((1, 0.32), (2, 0.14), (3, 0.06)):
    d = k * delay
    for i in range(N):
        buf[i] += gain * dry[(i - d) % N]

peak = max(abs(x) for x in buf)
scale = 0.85 * 32767 / peak
pcm = struct.pack("<%dh" % N, *(int(round(x * scale)) for x in buf))

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets", "bgSound.ogg")
want_ogg = out.endswith(".ogg") and shutil.which("oggenc")
wav_path = out if not want_ogg else tempfile.mktemp(suffix=".wav")
if out.endswith(".ogg") and not want_ogg:
    wav_path = out[:-4] + ".wav"
    print("oggenc not found (Debian: vorbis-tools); writing", wav_path)
with wave.open(wav_path, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(pcm)
if want_ogg:
    subprocess.run(["oggenc", "-Q", "-q", "2", "-o", out, wav_path], check=True)
    os.remove(wav_path)
    wav_path = out
print("wrote", wav_path, os.path.getsize(wav_path), "bytes,", N / RATE, "seconds")
