"""Small colour helpers shared by the generators."""

import numpy as np


def ramp(stops, t):
    """Interpolate colour stops [(position, (r, g, b)), ...] at positions t (any shape)."""
    t = np.clip(np.asarray(t, dtype=np.float64), 0.0, 1.0)
    positions = np.array([p for p, _ in stops])
    colours = np.array([c for _, c in stops], dtype=np.float64)
    out = np.empty(t.shape + (3,))
    for channel in range(3):
        out[..., channel] = np.interp(t, positions, colours[:, channel])
    return out


def to_u8(rgb):
    """Round float colours to bytes."""
    return np.clip(np.rint(rgb), 0, 255).astype(np.uint8)


def periodic_noise(size, scale, rng, octaves=4, persistence=0.5):
    """Smooth noise that wraps seamlessly on a size x size tile, values in [0, 1].

    Each octave is white noise low-pass filtered in the Fourier domain, which is
    periodic by construction, so the tile repeats without a seam.
    """
    total = np.zeros((size, size))
    amplitude = 1.0
    freq = np.fft.fftfreq(size)
    radius = np.sqrt(freq[:, None] ** 2 + freq[None, :] ** 2)
    for octave in range(octaves):
        cutoff = (2**octave) / scale
        spectrum = np.fft.fft2(rng.standard_normal((size, size)))
        spectrum *= np.exp(-((radius / cutoff) ** 2))
        layer = np.real(np.fft.ifft2(spectrum))
        layer /= np.abs(layer).max() + 1e-12
        total += amplitude * layer
        amplitude *= persistence
    total -= total.min()
    return total / (total.max() + 1e-12)
