"""The dialogs' 128 x 128 background: a brushed steel plate held by rivets.

The picture is stretched to about 220 x 135 behind silver text, so it stays
mid-to-dark and low in contrast, and its rivets are small enough that the
stretch does not show much.
"""

import numpy as np

import relief as rf

SIZE = 128
SCALE = 4


def metal_plates(seed=218131):
    rng = np.random.default_rng(seed)
    x, y = rf.grid(SIZE, SIZE, SCALE)
    # One plate with a bevelled rim: a seam across the middle would run through the text.
    d = rf.box(x, y, 0, 0, SIZE, SIZE)
    height = rf.plateau(d, 2.0, 3.0)
    for cx in (7.5, SIZE / 2, SIZE - 7.5):
        for cy in (7.5, SIZE - 7.5):
            d = rf.disc(x, y, cx, cy, 2.4)
            height += rf.dome(d, 2.4, 1.2)
    lambert, spec = rf.lighting(height, SCALE)
    texture = rf.brushed(SIZE * SCALE, SIZE * SCALE, rng, strength=0.8)
    base = np.array([100.0, 102.0, 107.0]) * texture[..., None]
    colour = base * (0.35 + 0.65 * lambert)[..., None] + 45.0 * spec[..., None]
    colour = rf.downsample(colour, SCALE)
    wear = rf.blur(rng.standard_normal((SIZE, SIZE)), 10.0)
    colour *= (1.0 + 0.05 * wear / (np.abs(wear).max() + 1e-9))[..., None]
    return np.clip(np.rint(colour), 0, 255).astype(np.uint8)
