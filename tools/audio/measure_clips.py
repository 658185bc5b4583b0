"""Prints the measurements used to check the clips by eye: format, exact length, peak,
short-term loudness, where the energy lies in time, and how quietly each clip ends.

Usage: measure_clips.py FILE.wav...
"""

import sys
import wave

import numpy as np
from scipy import signal


def read(path):
    with wave.open(path, "rb") as f:
        rate, width, frames = f.getframerate(), f.getsampwidth(), f.getnframes()
        data = f.readframes(frames)
    if width == 1:
        x = (np.frombuffer(data, dtype=np.uint8).astype(np.float64) - 128.0) / 128.0
    else:
        x = np.frombuffer(data, dtype="<i2").astype(np.float64) / 32768.0
    return x, rate, width * 8


def k_weighted(x, rate):
    # Roughly the loudness weighting of broadcast meters: cut the lows, lift the presence range.
    sos_hp = signal.butter(2, 100.0, btype="highpass", fs=rate, output="sos")
    y = signal.sosfilt(sos_hp, x)
    a = 10 ** (4.0 / 40)
    w0 = 2 * np.pi * 1500.0 / rate
    alpha = np.sin(w0) / 2 * np.sqrt(2)
    cosw = np.cos(w0)
    b = [a * ((a + 1) + (a - 1) * cosw + 2 * np.sqrt(a) * alpha), -2 * a * ((a - 1) + (a + 1) * cosw),
         a * ((a + 1) + (a - 1) * cosw - 2 * np.sqrt(a) * alpha)]
    d = [(a + 1) - (a - 1) * cosw + 2 * np.sqrt(a) * alpha, 2 * ((a - 1) - (a + 1) * cosw),
         (a + 1) - (a - 1) * cosw - 2 * np.sqrt(a) * alpha]
    return signal.lfilter(np.array(b) / d[0], np.array(d) / d[0], y)


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def main(paths):
    for path in paths:
        x, rate, bits = read(path)
        n = len(x)
        energy = np.cumsum(x * x)
        first150 = energy[min(n - 1, int(0.15 * rate))] / energy[-1]
        kw = k_weighted(x, rate)
        loudest = {}
        for window in (0.15, 0.4):
            win = int(window * rate)
            csum = np.concatenate([[0.0], np.cumsum(kw * kw)])
            power = (csum[win:] - csum[:-win]) / win if n > win else [np.mean(kw * kw)]
            loudest[window] = db(np.sqrt(np.max(power)))
        tail = x[-int(0.01 * rate):]
        print(f"{path}: {rate} Hz {bits} bit, {n} frames = {n / rate:.4f} s")
        print(f"  peak {db(np.max(np.abs(x))):6.2f} dBFS, RMS {db(np.sqrt(np.mean(x * x))):6.2f} dBFS, "
              f"loudest weighted 150 ms {loudest[0.15]:6.2f} / 400 ms {loudest[0.4]:6.2f} dBFS")
        print(f"  energy in first 150 ms {100 * first150:5.1f} %, last 10 ms peak "
              f"{db(np.max(np.abs(tail))):6.1f} dBFS")
        step = max(1, n // 12)
        levels = [db(np.sqrt(np.mean(x[i:i + step] ** 2))) for i in range(0, n - step + 1, step)]
        print("  RMS per twelfth: " + " ".join(f"{v:5.0f}" for v in levels))


if __name__ == "__main__":
    main(sys.argv[1:])
