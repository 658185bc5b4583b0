"""Small helpers shared by the sound generators: levels, envelopes, filters and WAV output.

Every generator renders in float64 at full precision and only quantises when the file is
written, so the clips are bit-for-bit reproducible from the same inputs.
"""

import subprocess
import wave

import numpy as np
from scipy import signal


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def frames_for(seconds, rate):
    """The exact frame count of a clip: the length rounded to the nearest frame."""
    return int(round(seconds * rate))


def normalise_peak(x, peak_dbfs):
    """Scales the signal so that its largest magnitude sits at the given level."""
    return x * (db_to_gain(peak_dbfs) / np.max(np.abs(x)))


def fit_length(x, frames):
    """Cuts or pads with silence to exactly the given number of frames."""
    if len(x) >= frames:
        return x[:frames].copy()
    return np.concatenate([x, np.zeros(frames - len(x))])


def fade_in(x, seconds, rate):
    n = min(len(x), int(seconds * rate))
    if n > 0:
        x[:n] *= np.sin(np.linspace(0.0, np.pi / 2, n)) ** 2
    return x


def fade_out(x, seconds, rate):
    n = min(len(x), int(seconds * rate))
    if n > 0:
        x[-n:] *= np.cos(np.linspace(0.0, np.pi / 2, n)) ** 2
    return x


def lowpass(x, cutoff, rate, order=2):
    sos = signal.butter(order, cutoff, btype="lowpass", fs=rate, output="sos")
    return signal.sosfilt(sos, x)


def highpass(x, cutoff, rate, order=2):
    sos = signal.butter(order, cutoff, btype="highpass", fs=rate, output="sos")
    return signal.sosfilt(sos, x)


def bandpass(x, low, high, rate, order=2):
    sos = signal.butter(order, [low, high], btype="bandpass", fs=rate, output="sos")
    return signal.sosfilt(sos, x)


def peaking_eq(x, freq, gain_db, q, rate):
    """One peaking biquad (the usual audio-EQ cookbook form)."""
    a = 10.0 ** (gain_db / 40.0)
    w0 = 2.0 * np.pi * freq / rate
    alpha = np.sin(w0) / (2.0 * q)
    b = np.array([1.0 + alpha * a, -2.0 * np.cos(w0), 1.0 - alpha * a])
    den = np.array([1.0 + alpha / a, -2.0 * np.cos(w0), 1.0 - alpha / a])
    return signal.lfilter(b / den[0], den / den[0], x)


def soft_clip(x, drive):
    """Gentle saturation that keeps small signals linear and rounds off peaks."""
    return np.tanh(x * drive) / np.tanh(drive)


def write_wav_16(path, x, rate):
    """Mono 16-bit PCM; the input is float in [-1, 1)."""
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def write_wav_8(path, x, rate, seed):
    """Mono 8-bit unsigned PCM with triangular dither that fades out with the signal.

    The dither follows a smoothed envelope of the signal so that the quiet end of a clip
    quantises to exact silence (128) instead of hiss.
    """
    rng = np.random.default_rng(seed)
    env = np.abs(x)
    win = max(1, int(rate * 0.01))
    env = np.convolve(env, np.ones(win) / win, mode="same")
    dither_amp = np.clip(env / 0.05, 0.0, 1.0)
    dither = (rng.random(len(x)) - rng.random(len(x))) * dither_amp
    pcm = np.clip(np.round(x * 127.0 + dither), -127, 127).astype(np.int16) + 128
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(rate)
        out.writeframes(pcm.astype(np.uint8).tobytes())


def sox_process(x, rate, effects, out_rate=None):
    """Runs a mono float signal through sox effects and returns the result as float64.

    Raw 32-bit float on both sides keeps sox from dithering or clipping; -R makes any random
    parts of an effect repeatable.
    """
    out_rate = out_rate or rate
    raw = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1"]
    cmd = (["sox", "-R", "-V1"] + raw + ["-r", str(rate), "-"] + raw + ["-r", str(out_rate), "-"]
           + list(effects))
    done = subprocess.run(cmd, input=x.astype("<f4").tobytes(), capture_output=True, check=True)
    return np.frombuffer(done.stdout, dtype="<f4").astype(np.float64)


def sox_read(path, rate, effects=()):
    """Reads any file sox understands as mono float64 at the given rate."""
    raw = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(rate)]
    cmd = ["sox", "-R", "-V1", str(path)] + raw + ["-"] + list(effects)
    done = subprocess.run(cmd, capture_output=True, check=True)
    return np.frombuffer(done.stdout, dtype="<f4").astype(np.float64)
