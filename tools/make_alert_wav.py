#!/usr/bin/env python3
"""Writes the monitor's alert sound: two short tones, high then low, 16-bit PCM mono at 22050 Hz.

Each tone fades in and out over a few milliseconds so that it starts and stops without a click.
The output is the same byte for byte on every run; resources/quorvel.wav is its committed result.

    tools/make_alert_wav.py [output]      (default: resources/quorvel.wav beside this folder)
"""
import math
import pathlib
import struct
import sys
import wave

RATE = 22050
AMPLITUDE = 0.45  # of full scale, leaving headroom for the overtone
OVERTONE = 0.12  # a little of the second harmonic carries the tone on small speakers
FADE_SECONDS = 0.012

# (frequency in Hz, or None for silence; duration in seconds)
PARTS = [(1046.5, 0.19), (None, 0.035), (784.0, 0.22)]


def tone(frequency, seconds):
    count = round(seconds * RATE)
    fade = round(FADE_SECONDS * RATE)
    samples = []
    for i in range(count):
        if frequency is None:
            samples.append(0.0)
            continue
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        # A raised-cosine fade is smoother to the ear than a linear one.
        envelope = 0.5 - 0.5 * math.cos(math.pi * envelope)
        phase = 2 * math.pi * frequency * i / RATE
        value = math.sin(phase) + OVERTONE * math.sin(2 * phase)
        samples.append(AMPLITUDE * envelope * value / (1 + OVERTONE))
    return samples


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "resources" / "quorvel.wav"
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    samples = [s for frequency, seconds in PARTS for s in tone(frequency, seconds)]
    frames = b"".join(struct.pack("<h", round(s * 32767)) for s in samples)
    with wave.open(str(output), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
