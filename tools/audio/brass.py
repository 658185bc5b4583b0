"""A band-limited brass voice built from harmonics, shared by the "lose" and "won" clips.

Brass gets brighter as it gets louder, so the number of strong harmonics follows the note's
envelope; a short scoop up into pitch and a vibrato that grows on long notes make it sound
played rather than switched on.
"""

import numpy as np


def brass_note(freq_hz, seconds, rate, *, cutoff_hz=2500.0, attack=0.03, release=0.08,
               vibrato_hz=5.5, vibrato_cents=0.0, vibrato_delay=0.25, scoop_cents=35.0,
               bend_cents=None, wah=None, detune_cents=0.0, phase=0.0):
    """Renders one note as float samples.

    cutoff_hz: where the harmonics start to fall away (12 dB an octave) at full level; a soft
        note has a lower one, as a softly blown horn is darker.
    bend_cents: optional function of time (seconds) giving cents added to the pitch.
    wah: optional function of time (seconds) giving a 0..1 factor that closes the tone.
    """
    frames = int(round((seconds + release) * rate))
    t = np.arange(frames) / rate
    env = np.clip(t / attack, 0.0, 1.0) ** 1.5
    # A small overshoot right after the attack is the "blat" of a brass onset.
    # It grows with the attack and fades after it, so the envelope has no step.
    blat = np.where(t < attack, (t / attack) ** 2, np.exp(-(t - attack) / 0.05))
    env *= 1.0 + 0.25 * blat
    # The release dies away and reaches exact silence at the end of the note, so cutting the
    # note there cannot click.
    off = t >= seconds
    x = (t[off] - seconds) / release
    env[off] *= np.exp(-3.0 * x) * (1.0 - x)

    cents = detune_cents - scoop_cents * np.exp(-t / 0.025)
    if vibrato_cents > 0.0:
        depth = vibrato_cents * np.clip((t - vibrato_delay) / 0.3, 0.0, 1.0)
        cents = cents + depth * np.sin(2.0 * np.pi * vibrato_hz * t)
    if bend_cents is not None:
        cents = cents + bend_cents(t)
    inst_freq = freq_hz * 2.0 ** (cents / 1200.0)
    base_phase = 2.0 * np.pi * np.cumsum(inst_freq) / rate + phase

    level = np.clip(env / 1.25, 0.0, 1.0)
    cutoff = freq_hz * 1.2 + (cutoff_hz - freq_hz * 1.2) * level ** 1.5
    if wah is not None:
        cutoff = freq_hz * 1.2 + (cutoff - freq_hz * 1.2) * wah(t)
    top = min(rate / 2.0 * 0.9, 14000.0)
    out = np.zeros(frames)
    max_k = int(top / freq_hz)
    for k in range(1, max_k + 1):
        partial = k * inst_freq
        # Harmonics fade in smoothly near the top of the band so nothing aliases.
        band = np.clip((top - partial) / (top * 0.1), 0.0, 1.0)
        amp = band / (k**0.5 * (1.0 + (partial / cutoff) ** 2))
        out += amp * np.sin(k * base_phase)
    return out * env
