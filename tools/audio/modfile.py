"""Writes 4-channel ProTracker modules ("M.K.", 31 samples, 64-row patterns).

Layout of the file: a 20-byte title; 31 sample headers of 30 bytes (22-byte name, length in
words, finetune, volume 0-64, loop start and loop length in words, all big-endian); the song
length; the restart position; a 128-byte order table; the signature "M.K." at offset 1080;
the patterns (64 rows x 4 channels x 4 bytes); then the signed 8-bit sample data in order.
"""

import struct

import numpy as np

CHANNELS = 4
ROWS = 64
SAMPLE_SLOTS = 31
MAX_SAMPLE_BYTES = 0xFFFF * 2

# ProTracker's periods for finetune 0, from C-1 to B-3 (36 notes).
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
# The playback rate of a sample at a given period; C-2 (period 428) plays at 8363 Hz.
RATE_AT_C2 = 8363.0


def playback_rate(note_index):
    """Samples per second at which a note (0 = C-1 ... 35 = B-3) plays its sample."""
    return RATE_AT_C2 * 428.0 / PERIODS[note_index]


# Effect numbers used by the composition.
ARPEGGIO = 0x0
VIBRATO = 0x4
SET_VOLUME = 0xC
EXTENDED = 0xE
SET_SPEED = 0xF


class Sample:
    """One instrument: signed 8-bit data, a default volume and an optional loop (in bytes)."""

    def __init__(self, name, data, volume, loop_start=0, loop_length=0):
        data = np.asarray(data, dtype=np.int8)
        if len(data) % 2:
            data = np.concatenate([data, np.zeros(1, dtype=np.int8)])
        if len(data) > MAX_SAMPLE_BYTES:
            raise ValueError(f"sample {name} is too long: {len(data)} bytes")
        if loop_length and (loop_start % 2 or loop_length % 2 or loop_start + loop_length > len(data)):
            raise ValueError(f"sample {name} has a bad loop")
        if not 0 <= volume <= 64:
            raise ValueError(f"sample {name} has a bad volume")
        self.name, self.data, self.volume = name, data, volume
        self.loop_start, self.loop_length = loop_start, loop_length

    def header(self):
        name = self.name.encode("ascii")[:22].ljust(22, b"\0")
        loop_words = self.loop_length // 2 if self.loop_length else 1
        return name + struct.pack(">HBBHH", len(self.data) // 2, 0, self.volume,
                                  self.loop_start // 2, loop_words)


class Cell:
    """One channel of one row: a note index (0-35, or None), a sample number and an effect."""

    __slots__ = ("note", "sample", "effect", "param")

    def __init__(self, note=None, sample=0, effect=0, param=0):
        self.note, self.sample, self.effect, self.param = note, sample, effect, param

    def encode(self):
        period = PERIODS[self.note] if self.note is not None else 0
        if not (0 <= self.sample <= SAMPLE_SLOTS and 0 <= self.effect <= 0xF and 0 <= self.param <= 0xFF):
            raise ValueError("cell out of range")
        return bytes([
            (self.sample & 0xF0) | (period >> 8),
            period & 0xFF,
            ((self.sample & 0x0F) << 4) | self.effect,
            self.param,
        ])


class Pattern:
    def __init__(self):
        self.rows = [[Cell() for _ in range(CHANNELS)] for _ in range(ROWS)]

    def cell(self, row, channel):
        return self.rows[row][channel]

    def encode(self):
        return b"".join(cell.encode() for row in self.rows for cell in row)


def write_module(path, title, samples, patterns, order, restart=0):
    if len(samples) > SAMPLE_SLOTS:
        raise ValueError("too many samples")
    if not order or len(order) > 128 or max(order) >= len(patterns):
        raise ValueError("bad order table")
    out = bytearray(title.encode("ascii")[:20].ljust(20, b"\0"))
    for slot in range(SAMPLE_SLOTS):
        if slot < len(samples):
            out += samples[slot].header()
        else:
            out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(order), restart])
    out += bytes(order) + bytes(128 - len(order))
    out += b"M.K."
    assert len(out) == 1084
    for pattern in patterns:
        out += pattern.encode()
    for sample in samples:
        out += sample.data.tobytes()
    with open(path, "wb") as f:
        f.write(out)
    return len(out)
