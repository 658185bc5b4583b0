"""The main window's skin: two faces of a riveted metal console and its shape mask.

Geometry is in window pixels; boxes are half-open [x0, x1) x [y0, y1). The two
faces come from one model and differ only in the button strip, so every 8 x 8
JPEG block outside the strip is byte-identical in both files.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import emblem
import relief as rf
from shading import ramp, to_u8

WIDTH, HEIGHT = 846, 480
SCALE = 3  # supersampling of the relief model

# The console outline: main body, the raised top part, the emblem's turret and the tab.
BODY = (43, 52, 806, 452, 18)
TOP_PART = (100, 24, 721, 61, 12)
TURRET = (586, 18, 695, 61, 12)
TAB = (606, 440, 776, 461, 8)
OUTLINE_SHAPES = (BODY, TOP_PART, TURRET, TAB)

RECESS = (70, 88, 772, 438)  # the black middle, with curved corners
RECESS_RADIUS = 16
LIP = 4.0  # width of the sloped rim around the black middle

STRIP = (136, 64, 536, 88)  # the only area where the two faces differ
BUTTON_LABELS = ("New", "Option", "Abort", "Quit")
BUTTON_WIDTH, BUTTON_TOP, BUTTON_BOTTOM = 88, 64, 82

NAMEPLATE = (236, 27, 428, 58)
EMBLEM_BOX = (613, 18, 54)  # left, top, size: the badge spans about x 615..667, y 20..70

FONT_DIR = "/usr/share/fonts"
LABEL_FONT = FONT_DIR + "/truetype/dejavu/DejaVuSans-Bold.ttf"
LOGO_FONT = FONT_DIR + "/opentype/league-spartan/LeagueSpartan-Black.otf"


def button_boxes():
    """The four buttons, each centred under its hot spot (hot spots are 100 wide from x 130)."""
    boxes = []
    for index in range(4):
        centre = 130 + 100 * index + 50
        x0 = centre - BUTTON_WIDTH // 2
        boxes.append((x0, BUTTON_TOP, x0 + BUTTON_WIDTH, BUTTON_BOTTOM))
    return boxes


def _outline_distance(x, y):
    d = np.full(x.shape, -1e9)
    for x0, y0, x1, y1, chamfer in OUTLINE_SHAPES:
        d = np.maximum(d, rf.chamfered_box(x, y, x0, y0, x1, y1, chamfer))
    return d


def window_mask():
    """True where the window is (the pixel centre lies inside the console outline)."""
    x, y = rf.grid(WIDTH, HEIGHT, 1)
    return _outline_distance(x, y) > 0


def _rivet_positions():
    points = []
    for y in range(118, 430, 50):
        points.append((56.5, y + 0.5))
        points.append((789.5, y + 0.5))
    points += [(62.5, 70.5), (86.5, 70.5), (744.5, 70.5), (770.5, 70.5)]
    points += [(113.5, 43.5), (707.5, 43.5), (598.5, 31.5), (682.5, 31.5)]
    points += [(x + 0.5, 445.5) for x in range(120, 600, 60)]
    points += [(617.5, 450.5), (764.5, 450.5)]
    return points


def _grille_slots():
    """Vent slots on the raised top part and on the tab: (x0, y0, x1, y1) boxes."""
    slots = [(x, 33, x + 3, 53) for x in range(130, 222, 8)]
    slots += [(x, 33, x + 3, 53) for x in range(443, 576, 8)]
    slots += [(x, 446, x + 3, 456) for x in range(640, 716, 7)]
    return slots


def _local(x0, y0, x1, y1, margin=6):
    """Index window of the supersampled canvas around a small feature."""
    return (
        slice(max(int((y0 - margin) * SCALE), 0), int((y1 + margin) * SCALE)),
        slice(max(int((x0 - margin) * SCALE), 0), int((x1 + margin) * SCALE)),
    )


def _base_model(x, y):
    """Height and metal colour of everything that both faces share."""
    inside = _outline_distance(x, y)
    height = rf.plateau(inside, 5.0, 4.0)
    tone = np.full(x.shape, 0.0)  # 0 = body metal, 1 = raised part metal

    for shape in (TOP_PART, TURRET):
        d = rf.chamfered_box(x, y, *shape)
        raised = 5.0 + rf.plateau(d, 4.0, 3.0)
        height = np.where(d > 0, np.maximum(height, raised), height)
        tone = np.where(d > 0, 1.0, tone)
    d_tab = rf.chamfered_box(x, y, *TAB)
    below_body = y >= BODY[3] - 2
    height = np.where((d_tab > 0) & below_body, np.minimum(height, rf.plateau(d_tab, 3.5, 3.0)), height)

    # Plate seams on the side frames and along the bottom.
    for seam in (rf.box(x, y, 43, 263, 70, 264), rf.box(x, y, 772, 263, 806, 264)):
        height += rf.groove(seam + 0.5, 1.3, 1.6)
    height += rf.groove(rf.box(x, y, 423, 438, 424, 452) + 0.5, 1.3, 1.6)

    # The black middle sits in a recess with a sloped lip.
    d_recess = rf.rounded_box(x, y, *RECESS, RECESS_RADIUS)
    lip = np.clip(1.0 + d_recess / LIP, 0.0, 1.0)  # 0 outside the lip, 1 at the black edge
    height = height - 6.0 * rf.smoothstep(lip)

    # Dark nameplate for the logo, sunk into the raised part.
    d_plate = rf.rounded_box(x, y, *NAMEPLATE, 8)
    height -= 2.5 * rf.smoothstep(d_plate / 1.8 + 1.0)

    for x0, y0, x1, y1 in _grille_slots():
        window = _local(x0, y0, x1, y1)
        d = rf.rounded_box(x[window], y[window], x0, y0, x1, y1, 1.5)
        height[window] -= 2.0 * rf.smoothstep(d / 1.2 + 1.0)

    for cx, cy in _rivet_positions():
        window = _local(cx, cy, cx, cy)
        d = rf.disc(x[window], y[window], cx, cy, 3.2)
        height[window] += rf.dome(d, 3.2, 1.8) - 0.5 * rf.smoothstep(1.0 - np.abs(d) / 0.8)

    return inside, height, tone, d_recess, d_plate


def _buttons_model(x, y, height, raised):
    """Add the buttons to the height field; return the button area and a shadow term."""
    area = np.zeros(x.shape)
    shadow = np.zeros(x.shape)
    for x0, y0, x1, y1 in button_boxes():
        d = rf.rounded_box(x, y, x0, y0, x1, y1, 4)
        if raised:
            height += rf.plateau(d, 3.0, 2.5)
            cast = rf.rounded_box(x, y, x0 + 1.5, y0 + 2.0, x1 + 1.5, y1 + 2.0, 5)
            shadow = np.maximum(shadow, rf.smoothstep(cast / 2.5 + 0.6) * (d <= 0))
        else:
            height -= 1.2 * rf.smoothstep(d / 1.5 + 0.2)
        area = np.maximum(area, rf.smoothstep(d * 2.0))
    return area, shadow


def _face_pixels(raised, rng_seed):
    rng = np.random.default_rng(rng_seed)
    x, y = rf.grid(WIDTH, HEIGHT, SCALE)
    inside, height, tone, d_recess, d_plate = _base_model(x, y)
    buttons, shadow = _buttons_model(x, y, height, raised)
    lambert, spec = rf.lighting(height, SCALE)

    texture = rf.brushed(WIDTH * SCALE, HEIGHT * SCALE, rng)
    body_grey = np.array([136.0, 139.0, 145.0])
    top_grey = np.array([156.0, 157.0, 160.0])
    base = body_grey + (top_grey - body_grey) * tone[..., None]
    # A little darker toward the bottom, as if lit from above.
    base = base * (1.06 - 0.14 * (y / HEIGHT))[..., None]
    base = base * texture[..., None]
    if raised:
        # Lit from above: brighter at the top edge of each button.
        light = np.clip(1.12 - 0.25 * (y - BUTTON_TOP) / 18, 0.85, 1.12)
        button_grey = np.array([188.0, 190.0, 195.0]) * light[..., None]
    else:
        button_grey = np.array([86.0, 88.0, 96.0]) + np.zeros_like(base)
    base = base + (button_grey - base) * buttons[..., None]
    # Nameplate interior is dark smoked metal.
    plate = rf.smoothstep(d_plate / 1.5 + 0.5)
    base = base + (np.array([30.0, 30.0, 36.0]) - base) * plate[..., None]

    colour = base * (0.28 + 0.72 * lambert)[..., None] + 110.0 * spec[..., None]
    colour *= (1.0 - 0.55 * shadow)[..., None]
    # The black middle itself.
    black = rf.smoothstep(d_recess * SCALE / 1.5 + 0.5)
    colour *= (1.0 - black)[..., None]
    colour *= (inside > 0)[..., None]
    colour = rf.downsample(colour, SCALE)
    # Ambient occlusion: metal next to something higher gets less light.
    flat_height = rf.downsample(height, SCALE)
    occlusion = np.clip(rf.blur(flat_height, 3.0) - flat_height, 0.0, 4.0)
    colour *= (1.0 - 0.07 * occlusion)[..., None]
    # Slow variations in the finish, so the plates do not look printed.
    wear = rf.blur(rng.standard_normal((HEIGHT, WIDTH)), 18.0)
    colour *= (1.0 + 0.9 * wear / (np.abs(wear).max() + 1e-9) * 0.06)[..., None]
    return colour


def _text_mask(text, font, size, anchor_xy, scale=1):
    """Anti-aliased coverage (0..1) of text centred on anchor_xy, on a window-sized canvas."""
    canvas = Image.new("L", (WIDTH * scale, HEIGHT * scale), 0)
    draw = ImageDraw.Draw(canvas)
    face = ImageFont.truetype(font, size * scale)
    ax, ay = anchor_xy
    draw.text((ax * scale, ay * scale), text, fill=255, font=face, anchor="mm")
    mask = np.asarray(canvas, dtype=np.float64) / 255.0
    return mask


def _blend(image, mask, colour):
    colour = np.asarray(colour, dtype=np.float64)
    if colour.ndim == 1:
        colour = colour[None, None, :]
    image += (colour - image) * mask[..., None]


def _draw_labels(image, raised):
    for (x0, y0, x1, y1), label in zip(button_boxes(), BUTTON_LABELS):
        centre = ((x0 + x1) / 2, (y0 + y1) / 2 + (0 if raised else 0.5))
        mask = _text_mask(label, LABEL_FONT, 11, centre)
        if raised:
            # Engraved: a light edge below the dark letters.
            _blend(image, np.roll(mask, 1, axis=0) * 0.6, (235, 236, 240))
            _blend(image, mask, (26, 28, 34))
        else:
            # Lit from behind: an amber glow around orange letters.
            glow = np.asarray(
                Image.fromarray(to_u8(mask * 255)).filter(ImageFilter.GaussianBlur(2.0)),
                dtype=np.float64,
            ) / 255.0
            _blend(image, np.clip(glow * 1.6, 0, 1) * 0.55, (255, 120, 0))
            _blend(image, mask, (255, 196, 92))


def _draw_logo(image):
    """ "Zabblo" in gold on the dark nameplate, with an outline and a glow."""
    scale = 4
    cx = (NAMEPLATE[0] + NAMEPLATE[2]) / 2
    cy = (NAMEPLATE[1] + NAMEPLATE[3]) / 2 + 2.0
    big = _text_mask("Zabblo", LOGO_FONT, 33, (cx, cy), scale)
    img = Image.fromarray(to_u8(big * 255))
    outline = np.asarray(img.filter(ImageFilter.MaxFilter(2 * scale + 1)), dtype=np.float64) / 255
    glow = np.asarray(img.filter(ImageFilter.GaussianBlur(4 * scale)), dtype=np.float64) / 255
    # Shade the letters from a blurred copy of themselves, so their edges look rounded.
    bump = np.asarray(img.filter(ImageFilter.GaussianBlur(1.5 * scale)), dtype=np.float64) / 255
    gy, gx = np.gradient(bump * 6.0)
    lit = np.clip(1.0 + (-gx * -0.5 + -gy * -0.7) * 1.6, 0.4, 1.8)
    ys = (np.arange(HEIGHT * scale)[:, None] + 0.5) / scale
    t = (ys - (cy - 13)) / 26.0
    gold = ramp(
        [(0.0, (255, 246, 190)), (0.35, (255, 206, 80)), (0.7, (240, 130, 16)), (1.0, (190, 70, 0))],
        np.repeat(t, WIDTH * scale, axis=1),
    )
    gold = gold * lit[..., None]

    def down(array):
        return rf.downsample(array, scale)

    _blend(image, np.clip(down(glow) * 1.4, 0, 1) * 0.35, (255, 110, 0))
    _blend(image, down(outline), (40, 16, 2))
    cover = down(big)
    # Coverage-weighted gold, so the letters' edges blend without darkening.
    letters = down(gold * big[..., None]) / np.maximum(cover[..., None], 1e-6)
    _blend(image, cover, letters)


def _draw_emblem(image):
    left, top, size = EMBLEM_BOX
    badge = emblem.render_rgba(size).astype(np.float64)
    alpha = badge[..., 3] / 255.0
    region = image[top : top + size, left : left + size]
    region += (badge[..., :3] - region) * alpha[..., None]


def _draw_tab_led(image):
    """A small red power light on the tab."""
    x, y = rf.grid(WIDTH, HEIGHT, 1)
    d = rf.disc(x, y, 740.5, 451.0, 2.6)
    core = rf.smoothstep(d + 0.5)
    halo = np.clip(1.0 - np.abs(d) / 4.0, 0, 1) * (d < 0) * 0.35
    _blend(image, halo, (255, 60, 30))
    _blend(image, core, (255, 70, 40))
    hot = rf.smoothstep(rf.disc(x, y, 739.8, 450.2, 1.0) + 0.5)
    _blend(image, hot, (255, 210, 190))


def faces():
    """The normal and the highlighted face as two (480, 846, 3) uint8 arrays."""
    images = {}
    for raised in (True, False):
        image = _face_pixels(raised, rng_seed=846480)
        _draw_logo(image)
        _draw_emblem(image)
        _draw_tab_led(image)
        _draw_labels(image, raised)
        mask = window_mask()
        image *= mask[..., None]
        images[raised] = to_u8(image)
    on, off = images[True], images[False]
    # Only the strip may differ; copy it into an exact copy of the normal face.
    x0, y0, x1, y1 = STRIP
    highlighted = on.copy()
    highlighted[y0:y1, x0:x1] = off[y0:y1, x0:x1]
    return on, highlighted
