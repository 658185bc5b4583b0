"""Generates bang.wav: the hit of the ball against a wall or a paddle.

It is a small struck body (a few damped, slightly inharmonic modes with a short pitch drop),
a soft low thump for weight and a very short filtered click for brightness, placed in a small
room. It plays many times a minute, so the click is kept soft and the modes sit in the
mid-range where they sound round rather than piercing.
"""

import sys

import numpy as np

import audiolib as al

RATE = 44100
SECONDS = 1.332
PEAK_DBFS = -1.5

# (frequency ratio, amplitude, decay time constant in seconds) of the struck body's modes.
MODES = [
    (1.00, 1.00, 0.070),
    (2.32, 0.30, 0.036),
    (4.17, 0.11, 0.020),
    (6.48, 0.04, 0.012),
]
FUNDAMENTAL_HZ = 784.0


def struck_body(t):
    # The pitch starts a little high and settles within 15 ms, as a struck shell does.
    glide = 1.0 + 0.035 * np.exp(-t / 0.005)
    out = np.zeros_like(t)
    for ratio, amp, tau in MODES:
        freq = FUNDAMENTAL_HZ * ratio * glide
        phase = 2.0 * np.pi * np.cumsum(freq) / RATE
        out += amp * np.sin(phase) * np.exp(-t / tau)
    # A 1 ms onset ramp keeps the start from clicking on its own.
    return out * np.clip(t / 0.001, 0.0, 1.0)


def thump(t):
    freq = 150.0 + 90.0 * np.exp(-t / 0.008)
    phase = 2.0 * np.pi * np.cumsum(freq) / RATE
    return 0.45 * np.sin(phase) * np.exp(-t / 0.022) * np.clip(t / 0.0015, 0.0, 1.0)


def click(t, rng):
    noise = rng.standard_normal(len(t))
    noise = al.bandpass(noise, 1800.0, 6500.0, RATE, order=2)
    return 0.10 * noise * np.exp(-t / 0.0012)


def main(out_path):
    frames = al.frames_for(SECONDS, RATE)
    t = np.arange(frames) / RATE
    rng = np.random.default_rng(1)
    dry = struck_body(t) + thump(t) + click(t, rng)
    dry = al.normalise_peak(dry, -6.0)
    # A small, darkish room gives the hit a space without smearing it.
    wet = al.sox_process(dry, RATE, ["reverb", "-w", "35", "70", "25", "100", "6"])
    wet = al.fit_length(wet, frames)
    mix = dry + al.db_to_gain(-13.0) * wet
    mix = al.highpass(mix, 60.0, RATE)
    al.fade_out(mix, 0.45, RATE)
    mix = al.normalise_peak(mix, PEAK_DBFS)
    al.write_wav_16(out_path, mix, RATE)


if __name__ == "__main__":
    main(sys.argv[1])
