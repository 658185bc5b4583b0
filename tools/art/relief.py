"""Height-field modelling for metal surfaces.

Shapes are described by signed distances (positive inside, in pixels), turned into
height profiles and lit from the upper left. This gives consistent bevels, grooves
and rivets for any outline without drawing each highlight by hand.
"""

import numpy as np

LIGHT = np.array([-0.5, -0.7, 0.52])
LIGHT = LIGHT / np.linalg.norm(LIGHT)


def grid(width, height, scale):
    """Sample centres in window pixels for a canvas supersampled by scale."""
    ys = (np.arange(height * scale) + 0.5) / scale
    xs = (np.arange(width * scale) + 0.5) / scale
    return np.meshgrid(xs, ys)


def box(x, y, x0, y0, x1, y1):
    """Distance inside the half-open pixel box [x0, x1) x [y0, y1)."""
    return np.minimum(np.minimum(x - x0, x1 - x), np.minimum(y - y0, y1 - y))


def chamfered_box(x, y, x0, y0, x1, y1, chamfer):
    """A box with its four corners cut off at 45 degrees, chamfer pixels deep."""
    d = box(x, y, x0, y0, x1, y1)
    if chamfer > 0:
        s = np.sqrt(0.5)
        for cx, sx in ((x0, 1), (x1, -1)):
            for cy, sy in ((y0, 1), (y1, -1)):
                d = np.minimum(d, ((x - cx) * sx + (y - cy) * sy - chamfer) * s)
    return d


def rounded_box(x, y, x0, y0, x1, y1, radius):
    """A box with rounded corners."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = np.abs(x - cx) - hx, np.abs(y - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0)
    return radius - outside


def disc(x, y, cx, cy, radius):
    return radius - np.hypot(x - cx, y - cy)


def smoothstep(t):
    t = np.clip(t, 0.0, 1.0)
    return t * t * (3 - 2 * t)


def plateau(d, height, bevel):
    """A raised plate with a rounded bevel of the given width along its edge."""
    return height * smoothstep(d / bevel)


def dome(d, radius, height):
    """A rivet head: a spherical cap of the given radius."""
    r = np.clip(1.0 - d / radius, 0.0, 1.0)  # 0 at the centre, 1 at the rim
    return height * np.sqrt(np.clip(1.0 - r * r, 0.0, 1.0)) * (d > 0)


def groove(d, width, depth):
    """A V-shaped groove along the zero line of d."""
    return -depth * np.clip(1.0 - np.abs(d) / width, 0.0, 1.0)


def lighting(height, scale):
    """Diffuse term relative to a flat surface (1.0 on the flat) and a specular term."""
    gy, gx = np.gradient(height * scale)  # slopes per window pixel
    normal = np.stack([-gx, -gy, np.ones_like(gx)], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    lambert = np.clip(normal @ LIGHT, 0.0, 1.0) / LIGHT[2]
    half = LIGHT + np.array([0.0, 0.0, 1.0])
    half /= np.linalg.norm(half)
    spec = np.clip(normal @ half, 0.0, 1.0) ** 40
    return lambert, spec


def brushed(width, height, rng, strength=1.0):
    """Horizontal brushing streaks with fine grain, around 1.0."""
    streaks = rng.standard_normal((height, 1)) * 0.5
    streaks = streaks + rng.standard_normal((height, width // 16 + 2)).repeat(16, axis=1)[:, :width] * 0.25
    kernel = np.ones(9) / 9
    streaks = np.apply_along_axis(lambda r: np.convolve(r, kernel, mode="same"), 1, streaks)
    grain = rng.standard_normal((height, width))
    return 1.0 + strength * (0.035 * streaks + 0.025 * grain)


def downsample(image, scale):
    """Average scale x scale blocks."""
    h, w = image.shape[0] // scale, image.shape[1] // scale
    return image.reshape(h, scale, w, scale, *image.shape[2:]).mean(axis=(1, 3))


def blur(image, sigma):
    """Separable Gaussian blur with edge padding."""
    radius = int(3 * sigma + 0.5)
    taps = np.exp(-0.5 * (np.arange(-radius, radius + 1) / sigma) ** 2)
    taps /= taps.sum()
    padded = np.pad(image, radius, mode="edge")
    rows = np.apply_along_axis(lambda r: np.convolve(r, taps, mode="valid"), 1, padded)
    return np.apply_along_axis(lambda c: np.convolve(c, taps, mode="valid"), 0, rows)
