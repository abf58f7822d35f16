#!/usr/bin/env python3
"""Writes the program's two sounds as 16-bit mono 44.1 kHz wave files:

complete.wav  a short two-note chime (a run has ended)
swoop.wav     a short rising swoosh (a URL went to the clipboard)

Run from anywhere: python3 data/sounds/make-sounds.py
The output is the same on every run (fixed noise seed).
"""
import math
import os
import random
import struct
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.6 * 32767 / peak
    with wave.open(os.path.join(HERE, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def bell(freq, start, length, total):
    """A soft bell tone: a few inharmonic partials with exponential decay."""
    out = [0.0] * total
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        env = attack * math.exp(-t * 5.0)
        tone = (math.sin(2 * math.pi * freq * t)
                + 0.35 * math.sin(2 * math.pi * freq * 2.01 * t) * math.exp(-t * 4.0)
                + 0.15 * math.sin(2 * math.pi * freq * 3.02 * t) * math.exp(-t * 9.0))
        if first + i < total:
            out[first + i] += env * tone
    return out


def chime():
    total = int(0.9 * RATE)
    a = bell(880.0, 0.0, 0.9, total)   # A5
    b = bell(1318.5, 0.12, 0.78, total)  # E6
    return [x + 0.8 * y for x, y in zip(a, b)]


def swoop():
    random.seed(7)
    length = 0.35
    total = int(length * RATE)
    out = []
    low = 0.0
    band = 0.0
    for i in range(total):
        t = i / RATE
        # The noise passes a resonant filter whose centre rises from 400 Hz to 3 kHz.
        centre = 400.0 + (3000.0 - 400.0) * (t / length) ** 1.5
        f = 2 * math.sin(math.pi * centre / RATE)
        q = 0.25
        noise = random.uniform(-1.0, 1.0)
        low += f * band
        high = noise - low - q * band
        band += f * high
        env = math.sin(math.pi * t / length) ** 2
        out.append(band * env)
    return out


if __name__ == "__main__":
    write("complete.wav", chime())
    write("swoop.wav", swoop())
