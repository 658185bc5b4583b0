"""Generates sound.mod: the background music, a 4-channel ProTracker module.

Usage: make_module.py OUT.mod
"""

import sys

import mod_instruments
import mod_song
import modfile

TITLE = "zabblo - rally on"
SONG_LENGTH = 27
# The parts are balanced against each other in the composition; this sets the level of the
# whole mix so that it sits under the sound effects (about -20 dBFS RMS in libopenmpt).
MIX_LEVEL = 0.8


def scale_volumes(samples, patterns, level):
    """MOD has no global volume, so the mix level goes into every volume the song sets."""
    for sample in samples:
        sample.volume = min(64, round(sample.volume * level))
    for pattern in patterns:
        for row in pattern.rows:
            for cell in row:
                if cell.effect == modfile.SET_VOLUME:
                    cell.param = min(64, round(cell.param * level))


def main(out_path):
    instruments = mod_instruments.all_instruments()
    patterns = mod_song.compose(instruments)
    if len(patterns) != SONG_LENGTH:
        raise SystemExit(f"expected {SONG_LENGTH} patterns, composed {len(patterns)}")
    samples = [inst.sample for inst in instruments.values()]
    scale_volumes(samples, patterns, MIX_LEVEL)
    encoded = [p.encode() for p in patterns]
    if len(set(encoded)) != len(encoded):
        raise SystemExit("two patterns are identical; every position should have its own")
    size = modfile.write_module(out_path, TITLE, samples, patterns, list(range(SONG_LENGTH)))
    sample_bytes = sum(len(s.data) for s in samples)
    print(f"{out_path}: {size} bytes, {len(samples)} samples ({sample_bytes} bytes)")


if __name__ == "__main__":
    main(sys.argv[1])
