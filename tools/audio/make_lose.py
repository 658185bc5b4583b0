"""Generates lose.wav: the muted-trombone "wah, wah, wah, waaah" of a lost match.

Four notes fall by semitones; each one opens and closes like a hand over a bell, and the last
one sags a further semitone with a wobbling vibrato before it dies away. The clip is 8-bit at
11025 Hz, so it is rendered band-limited at that rate and dithered only while it sounds.
"""

import sys

import numpy as np

import audiolib as al
from brass import brass_note

RATE = 11025
SECONDS = 0.827
PEAK_DBFS = -3.0

# (start in seconds, held length in seconds, frequency in Hz): B flat, A, A flat, G.
NOTES = [
    (0.000, 0.115, 233.08),
    (0.165, 0.115, 220.00),
    (0.330, 0.115, 207.65),
    (0.495, 0.260, 196.00),
]
LAST_WOBBLE_HZ = 7.0


def wah_short(length):
    # Opens quickly, then closes over the rest of the note.
    return lambda t: 0.08 + 0.92 * np.sin(np.pi * np.clip(t / (length * 1.2), 0.0, 1.0)) ** 0.8


def wah_wobble(t):
    opening = np.clip(t / 0.03, 0.0, 1.0)
    return 0.08 + 0.92 * opening * (0.5 + 0.5 * np.cos(2.0 * np.pi * LAST_WOBBLE_HZ * t)) ** 1.5


def sag(t):
    return -100.0 * np.clip((t - 0.05) / 0.22, 0.0, 1.0) ** 1.5


def main(out_path):
    frames = al.frames_for(SECONDS, RATE)
    mix = np.zeros(frames + RATE)
    for i, (start, length, freq) in enumerate(NOTES):
        last = i == len(NOTES) - 1
        note = brass_note(
            freq, length, RATE, cutoff_hz=1800.0, attack=0.02, release=0.05,
            vibrato_hz=LAST_WOBBLE_HZ, vibrato_cents=30.0 if last else 0.0, vibrato_delay=0.03,
            scoop_cents=45.0, bend_cents=sag if last else None,
            wah=wah_wobble if last else wah_short(length))
        if last:
            # The last note gives up: it fades as it sags.
            t = np.arange(len(note)) / RATE
            note = note * (1.0 - 0.55 * np.clip((t - 0.06) / 0.2, 0.0, 1.0))
        begin = al.frames_for(start, RATE)
        mix[begin:begin + len(note)] += note * (1.0 if last else 0.9)
    mix = al.fit_length(mix, frames)
    room = al.fit_length(al.sox_process(mix, RATE, ["reverb", "-w", "30", "60", "30"]), frames)
    mix = al.highpass(mix + al.db_to_gain(-15.0) * room, 70.0, RATE)
    al.fade_in(mix, 0.003, RATE)
    al.fade_out(mix, 0.06, RATE)
    mix = al.normalise_peak(mix, PEAK_DBFS)
    al.write_wav_8(out_path, mix, RATE, seed=7)


if __name__ == "__main__":
    main(sys.argv[1])
