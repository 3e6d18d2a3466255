#!/usr/bin/env python3
"""Writes the seeds of wave_corpus/ (run once; the files are committed): effects of every format
the reader takes, written by Python's own wave module, and broken files, one fault a file."""
import io
import os
import struct
import sys
import wave


def pcm(channels, width, rate, frames):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes((i * 37) & 0xFF for i in range(frames * channels * width)))
    return out.getvalue()


def chunk(tag, body, size=None):
    return tag + struct.pack("<I", len(body) if size is None else size) + body + (b"\0" if len(body) & 1 else b"")


def riff(chunks, size=None):
    rest = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(rest) if size is None else size) + rest


fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
SEEDS = {
    "mono8": pcm(1, 1, 11025, 50),
    "stereo16": pcm(2, 2, 44100, 40),
    "odd_junk_first": riff([chunk(b"LIST", b"abc"), chunk(b"fmt ", fmt), chunk(b"data", b"\1\2\3")]),
    "data_first": riff([chunk(b"data", b"\0\0\1\1"), chunk(b"fmt ", fmt)]),
    "no_data": riff([chunk(b"fmt ", fmt)]),
    "short_fmt": riff([chunk(b"fmt ", fmt[:14]), chunk(b"data", b"\0\0")]),
    "chunk_past_end": riff([chunk(b"fmt ", fmt), chunk(b"data", b"\0\0", 0xFFFFFFF0)]),
    "riff_past_end": riff([chunk(b"fmt ", fmt), chunk(b"data", b"\0\0")], 5000),
    "adpcm": riff([chunk(b"fmt ", struct.pack("<HHIIHH", 2, 1, 22050, 11025, 256, 4)), chunk(b"data", b"\0" * 8)]),
}

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "wave_corpus")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
