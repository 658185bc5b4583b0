"""The play-area sprites: balls, paddles and the two backgrounds."""

import numpy as np

from shading import periodic_noise, ramp, to_u8

WHITE = np.array([255, 255, 255], dtype=np.uint8)
FUCHSIA = np.array([255, 0, 255], dtype=np.uint8)
BLACK = np.array([0, 0, 0], dtype=np.uint8)

GREY = (128, 128, 128)
SILVER = (192, 192, 192)
BRIGHT = (255, 255, 255)


def _not_white(rgb):
    """Nudge pixels that came out pure white, since white is the ball's see-through colour."""
    white = np.all(rgb == 255, axis=-1)
    rgb[white] = (255, 252, 246)
    return rgb


def modern_ball():
    """A 12 x 12 copper sphere lit from the upper left, on white."""
    size, sub = 12, 8
    # Sample positions inside every pixel, in sphere units (-1 .. 1).
    offsets = (np.arange(sub) + 0.5) / sub
    coords = (np.arange(size)[:, None] + offsets[None, :]).reshape(-1) / (size / 2) - 1.0
    y, x = np.meshgrid(coords, coords, indexing="ij")
    r2 = x * x + y * y
    inside = r2 <= 1.0
    z = np.sqrt(np.clip(1.0 - r2, 0.0, 1.0))
    light = np.array([-0.55, -0.65, 0.75])
    light /= np.linalg.norm(light)
    diffuse = np.clip(x * light[0] + y * light[1] + z * light[2], 0.0, 1.0)
    half = light + np.array([0.0, 0.0, 1.0])
    half /= np.linalg.norm(half)
    spec = np.clip(x * half[0] + y * half[1] + z * half[2], 0.0, 1.0) ** 28
    rim = np.clip((np.sqrt(r2) - 0.78) / 0.22, 0.0, 1.0)  # darken toward the silhouette
    tone = 0.18 + 0.82 * diffuse - 0.25 * rim
    copper = ramp(
        [
            (0.0, (52, 20, 8)),
            (0.35, (128, 58, 24)),
            (0.65, (196, 110, 56)),
            (0.9, (236, 164, 106)),
            (1.0, (250, 196, 150)),
        ],
        tone,
    )
    copper += spec[..., None] * (np.array([255.0, 246.0, 232.0]) - copper) * 0.95
    # Average the samples that lie on the sphere; a pixel belongs to the ball when
    # at least half of it is covered, so the edge never blends with the white key.
    cover = inside.reshape(size, sub, size, sub).mean(axis=(1, 3))
    weights = inside[..., None].astype(np.float64)
    summed = (copper * weights).reshape(size, sub, size, sub, 3).sum(axis=(1, 3))
    counts = weights.reshape(size, sub, size, sub, 1).sum(axis=(1, 3))
    colour = summed / np.maximum(counts, 1.0)
    out = np.empty((size, size, 3), dtype=np.uint8)
    out[:] = WHITE
    ball = cover >= 0.5
    out[ball] = _not_white(to_u8(colour[ball]))
    return out


def modern_panel():
    """A 12 x 107 orange-gold bar: a rounded shaft between two bright end caps."""
    width, height, cap = 12, 107, 4
    out = np.empty((height, width, 3), dtype=np.uint8)
    out[:] = FUCHSIA
    gold = [
        (0.0, (96, 38, 0)),
        (0.3, (190, 96, 6)),
        (0.6, (240, 150, 20)),
        (0.82, (255, 196, 64)),
        (1.0, (255, 232, 150)),
    ]
    # The shaft is a horizontal cylinder lit from the left: brightest a little left of centre.
    sx = (np.arange(1, width - 1) + 0.5 - 1) / (width - 2) * 2 - 1
    light = np.clip(1.0 - ((sx + 0.3) / 1.05) ** 2, 0.0, 1.0) ** 0.8
    shaft = ramp(gold, 0.08 + 0.8 * light)
    out[cap : height - cap, 1 : width - 1] = to_u8(shaft)
    # The caps span the full width: a bevelled block, lit at the top, shaded at the bottom.
    cx = (np.arange(width) + 0.5) / width * 2 - 1
    cap_light = np.clip(1.0 - ((cx + 0.25) / 1.1) ** 2, 0.0, 1.0) ** 0.7
    for row, shade in enumerate((1.0, 0.9, 0.72, 0.5)):
        top = ramp(gold, 0.2 + 0.8 * cap_light * shade)
        bottom = ramp(gold, 0.1 + 0.8 * cap_light * shade * 0.8)
        out[row] = to_u8(top)
        out[height - 1 - row] = to_u8(bottom)
    # Dark seams where the caps meet the shaft.
    out[cap, 1 : width - 1] = to_u8(shaft * 0.55)
    out[height - 1 - cap, 1 : width - 1] = to_u8(shaft * 0.55)
    # White glints on the four corners of the caps; white is drawn, fuchsia is not.
    for y, x in ((0, 0), (0, width - 1), (height - 1, 0), (height - 1, width - 1)):
        out[y, x] = WHITE
    return out


def _classic_block(width, height):
    """White block with a one-pixel grey rim outside a one-pixel silver rim."""
    out = np.empty((height, width, 3), dtype=np.uint8)
    out[:] = GREY
    out[1:-1, 1:-1] = SILVER
    out[2:-2, 2:-2] = BRIGHT
    return out


def classic_ball():
    return _classic_block(12, 12)


def classic_panel():
    return _classic_block(12, 107)


def classic_bg():
    """Black field with a grey frame and a grey centre line.

    The display shows only the middle 690 x 338 of the 700 x 350 surface, so the
    frame is thick enough that three pixels of it stay visible on every side.
    """
    width, height = 700, 350
    hidden_x, hidden_y = 5, 6
    out = np.zeros((height, width, 3), dtype=np.uint8)
    band_x, band_y = hidden_x + 3, hidden_y + 3
    frame = np.zeros((height, width), dtype=bool)
    frame[:band_y] = frame[-band_y:] = True
    frame[:, :band_x] = frame[:, -band_x:] = True
    out[frame] = (112, 112, 112)
    # A lighter inner edge makes the frame read as a rim rather than a flat band.
    out[band_y - 1, band_x - 1 : width - band_x + 1] = (168, 168, 168)
    out[height - band_y, band_x - 1 : width - band_x + 1] = (168, 168, 168)
    out[band_y - 1 : height - band_y + 1, band_x - 1] = (168, 168, 168)
    out[band_y - 1 : height - band_y + 1, width - band_x] = (168, 168, 168)
    centre = width // 2
    out[:, centre - 1 : centre + 1] = (112, 112, 112)
    return out


def modern_bg(seed=1971):
    """A dark blue tread plate: raised lens-shaped studs in a herringbone lattice.

    Everything is computed with wrap-around distances and derivatives, so the
    100 x 100 tile repeats without a seam in both directions.
    """
    size, pitch = 100, 25
    rng = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:size, 0:size].astype(np.float64) + 0.5
    height = np.zeros((size, size))
    for i in range(size // pitch):
        for j in range(size // pitch):
            cx, cy = pitch * (i + 0.5), pitch * (j + 0.5)
            # Neighbouring studs lie across each other, as on real tread plate.
            angle = np.pi / 4 if (i + j) % 2 == 0 else -np.pi / 4
            dx = (xx - cx + size / 2) % size - size / 2
            dy = (yy - cy + size / 2) % size - size / 2
            u = dx * np.cos(angle) + dy * np.sin(angle)
            v = -dx * np.sin(angle) + dy * np.cos(angle)
            lens = 1.0 - (u / 9.5) ** 2 - (v / 2.6) ** 2
            height = np.maximum(height, np.sqrt(np.clip(lens, 0.0, 1.0)))
    height *= 2.2
    # Slopes by central differences on the wrapped tile.
    gx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) / 2
    gy = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) / 2
    normal = np.stack([-gx, -gy, np.ones_like(gx)], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    light = np.array([-0.5, -0.6, 0.62])
    light /= np.linalg.norm(light)
    lambert = normal @ light
    flat = np.array([0.0, 0.0, 1.0]) @ light
    relief = lambert - flat  # 0 on the plate, + on lit slopes, - on shaded ones
    clouds = periodic_noise(size, scale=30.0, rng=rng, octaves=3)
    grain = rng.random((size, size))
    tone = 0.36 + 0.1 * (clouds - 0.5) + 0.05 * (grain - 0.5) + 0.85 * relief
    tone += 0.08 * (height > 0.1)  # stud tops are a touch brighter than the plate
    blue = ramp(
        [
            (0.0, (2, 5, 18)),
            (0.35, (10, 22, 62)),
            (0.6, (22, 44, 104)),
            (0.85, (52, 86, 160)),
            (1.0, (110, 150, 215)),
        ],
        tone,
    )
    return to_u8(blue)
