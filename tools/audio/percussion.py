"""Synthesised drums shared by the fanfare and the music module's drum samples.

Each function returns float samples at the requested rate, peaking near 1.0, that decay to
silence within the returned length. Noise comes from the caller's generator so the results are
reproducible.
"""

import numpy as np

import audiolib as al


def _glide_sine(t, rate, start_hz, end_hz, glide_tau):
    freq = end_hz + (start_hz - end_hz) * np.exp(-t / glide_tau)
    return np.sin(2.0 * np.pi * np.cumsum(freq) / rate)


def kick(rate, rng, seconds=0.32, punch=1.0):
    """A round electronic kick: a falling sine body, a touch of second harmonic and a click."""
    t = np.arange(int(seconds * rate)) / rate
    body = _glide_sine(t, rate, 165.0, 48.0, 0.035)
    env = np.exp(-t / 0.11) * np.clip(t / 0.0008, 0.0, 1.0)
    tone = body * env + 0.18 * _glide_sine(t, rate, 330.0, 96.0, 0.03) * np.exp(-t / 0.05)
    click = al.bandpass(rng.standard_normal(len(t)), 1500.0, min(6000.0, rate * 0.45), rate)
    click *= 0.35 * punch * np.exp(-t / 0.003)
    out = al.soft_clip(tone + click, 1.6)
    return al.fade_out(out / np.max(np.abs(out)), 0.03, rate)


def snare(rate, rng, seconds=0.3, tone_hz=190.0, snappy=1.0):
    """Two drum-head modes and a band of rattling wires."""
    t = np.arange(int(seconds * rate)) / rate
    head = (_glide_sine(t, rate, tone_hz * 1.25, tone_hz, 0.01) * np.exp(-t / 0.045)
            + 0.5 * _glide_sine(t, rate, tone_hz * 2.3, tone_hz * 1.85, 0.01) * np.exp(-t / 0.03))
    wires = rng.standard_normal(len(t))
    wires = al.bandpass(wires, 1200.0, min(9000.0, rate * 0.45), rate)
    wires *= snappy * (0.9 * np.exp(-t / 0.07) + 0.25 * np.exp(-t / 0.16))
    out = (0.8 * head + wires) * np.clip(t / 0.0006, 0.0, 1.0)
    return al.fade_out(out / np.max(np.abs(out)), 0.04, rate)


def hihat(rate, rng, seconds=0.09, decay=0.022):
    """Metallic noise: six detuned square waves (as analogue machines do) plus air."""
    t = np.arange(int(seconds * rate)) / rate
    metal = np.zeros_like(t)
    for f in (205.3, 304.4, 369.6, 522.7, 540.0, 800.0):
        metal += np.sign(np.sin(2.0 * np.pi * f * 1.7 * t + f))
    mix = 0.6 * metal / 6.0 + 0.5 * rng.standard_normal(len(t))
    mix = al.highpass(mix, 6500.0 if rate > 20000 else 0.6 * rate / 2, rate, order=4)
    out = mix * np.exp(-t / decay) * np.clip(t / 0.0004, 0.0, 1.0)
    return al.fade_out(out / np.max(np.abs(out)), min(0.02, seconds / 3), rate)


def cymbal(rate, rng, seconds=1.6, decay=0.45):
    """A crash: bright metallic noise with a fast initial wash and a long shimmer."""
    t = np.arange(int(seconds * rate)) / rate
    metal = np.zeros_like(t)
    freqs = 3000.0 + 7000.0 * rng.random(40)
    for f in freqs:
        metal += np.sin(2.0 * np.pi * f * t + 6.283 * rng.random())
    noise = rng.standard_normal(len(t))
    mix = 0.5 * metal / np.sqrt(len(freqs)) + noise
    mix = al.highpass(mix, min(3500.0, rate * 0.3), rate, order=2)
    mix = al.lowpass(mix, min(13000.0, rate * 0.45), rate, order=2)
    env = (0.55 * np.exp(-t / 0.06) + 0.45 * np.exp(-t / decay)) * np.clip(t / 0.002, 0.0, 1.0)
    out = mix * env
    return al.fade_out(out / np.max(np.abs(out)), 0.2, rate)


def timpani(rate, rng, freq_hz, seconds=1.4, strength=1.0):
    """A kettle drum: a few inharmonic head modes that sink slightly in pitch, and a soft mallet."""
    t = np.arange(int(seconds * rate)) / rate
    out = np.zeros_like(t)
    for ratio, amp, tau in ((1.0, 1.0, 0.55), (1.5, 0.5, 0.35), (1.98, 0.3, 0.25), (2.44, 0.15, 0.18)):
        out += amp * _glide_sine(t, rate, freq_hz * ratio * 1.03, freq_hz * ratio, 0.05) \
            * np.exp(-t / tau)
    mallet = al.lowpass(rng.standard_normal(len(t)), 900.0, rate) * np.exp(-t / 0.012)
    out = (out + 0.8 * mallet) * np.clip(t / 0.002, 0.0, 1.0) * strength
    return al.fade_out(out, 0.2, rate)
