"""The round Zabblo badge: brass ring, blue enamel, a gold Z and a copper ball.

It is drawn with cairo in a 100 x 100 unit box, so one drawing serves the skin,
every icon size and the scalable SVG icon.
"""

import math

import cairo
import numpy as np

UNITS = 100.0

# The Z as one closed outline, slanted a little forward for speed.
_Z_OUTLINE = [
    (29, 28), (72, 28), (72, 37), (44, 63), (71, 63), (71, 72),
    (27, 72), (27, 63), (55, 37), (29, 37),
]


def _slant(points, amount=0.16, pivot=50.0):
    return [(x - (y - pivot) * amount, y) for x, y in points]


def _trace(ctx, points):
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.close_path()


def draw(ctx, detail=True):
    """Draw the badge into the 0..100 unit box of ctx."""
    cx = cy = UNITS / 2

    # Soft shadow under the badge, so it sits on the console rather than floating.
    if detail:
        shadow = cairo.RadialGradient(cx + 1.5, cy + 2.5, 40, cx + 1.5, cy + 2.5, 50)
        shadow.add_color_stop_rgba(0, 0, 0, 0, 0.55)
        shadow.add_color_stop_rgba(1, 0, 0, 0, 0)
        ctx.set_source(shadow)
        ctx.arc(cx + 1.5, cy + 2.5, 50, 0, 2 * math.pi)
        ctx.fill()

    # Brass outer ring, lit from the upper left.
    ring = cairo.LinearGradient(18, 8, 82, 92)
    ring.add_color_stop_rgb(0.0, 1.00, 0.93, 0.62)
    ring.add_color_stop_rgb(0.35, 0.90, 0.66, 0.22)
    ring.add_color_stop_rgb(0.7, 0.58, 0.34, 0.07)
    ring.add_color_stop_rgb(1.0, 0.36, 0.19, 0.03)
    ctx.set_source(ring)
    ctx.arc(cx, cy, 46, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(0.22, 0.11, 0.02)
    ctx.set_line_width(1.6)
    ctx.arc(cx, cy, 46.2, 0, 2 * math.pi)
    ctx.stroke()

    # The inner bevel of the ring faces the other way: dark at the top, light at the bottom.
    bevel = cairo.LinearGradient(30, 14, 70, 86)
    bevel.add_color_stop_rgb(0.0, 0.40, 0.22, 0.04)
    bevel.add_color_stop_rgb(1.0, 1.00, 0.86, 0.50)
    ctx.set_source(bevel)
    ctx.arc(cx, cy, 38.5, 0, 2 * math.pi)
    ctx.fill()

    # Rivets around the ring.
    if detail:
        for k in range(12):
            angle = 2 * math.pi * k / 12 + math.pi / 12
            rx, ry = cx + 42.2 * math.cos(angle), cy + 42.2 * math.sin(angle)
            dome = cairo.RadialGradient(rx - 0.7, ry - 0.7, 0.2, rx, ry, 2.2)
            dome.add_color_stop_rgb(0, 1.0, 0.97, 0.82)
            dome.add_color_stop_rgb(1, 0.45, 0.26, 0.05)
            ctx.set_source(dome)
            ctx.arc(rx, ry, 2.1, 0, 2 * math.pi)
            ctx.fill()

    # Blue enamel field.
    enamel = cairo.RadialGradient(cx - 9, cy - 12, 2, cx, cy, 37)
    enamel.add_color_stop_rgb(0.0, 0.22, 0.42, 0.86)
    enamel.add_color_stop_rgb(0.6, 0.07, 0.17, 0.50)
    enamel.add_color_stop_rgb(1.0, 0.02, 0.06, 0.22)
    ctx.set_source(enamel)
    ctx.arc(cx, cy, 36, 0, 2 * math.pi)
    ctx.fill()

    # The Z: a soft shadow, a dark outline, then a gold fill with a bright top.
    outline = _slant(_Z_OUTLINE)
    ctx.save()
    ctx.translate(1.8, 2.2)
    _trace(ctx, outline)
    ctx.set_source_rgba(0, 0, 0.06, 0.6)
    ctx.fill()
    ctx.restore()
    _trace(ctx, outline)
    ctx.set_source_rgb(0.16, 0.06, 0.0)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(5.0)
    ctx.stroke()
    gold = cairo.LinearGradient(0, 28, 0, 72)
    gold.add_color_stop_rgb(0.0, 1.00, 0.95, 0.60)
    gold.add_color_stop_rgb(0.45, 1.00, 0.72, 0.16)
    gold.add_color_stop_rgb(1.0, 0.86, 0.36, 0.02)
    _trace(ctx, outline)
    ctx.set_source(gold)
    ctx.fill()

    # The copper ball in flight, at the upper right of the Z.
    bx, by, br = 73.0, 24.5, 7.0
    ctx.set_source_rgb(0.18, 0.07, 0.02)
    ctx.arc(bx, by, br + 1.4, 0, 2 * math.pi)
    ctx.fill()
    ball = cairo.RadialGradient(bx - 2.6, by - 2.8, 0.6, bx, by, br)
    ball.add_color_stop_rgb(0.0, 1.00, 0.90, 0.78)
    ball.add_color_stop_rgb(0.35, 0.88, 0.52, 0.26)
    ball.add_color_stop_rgb(1.0, 0.36, 0.13, 0.04)
    ctx.set_source(ball)
    ctx.arc(bx, by, br, 0, 2 * math.pi)
    ctx.fill()

    # A glassy sheen over the upper part of the enamel.
    sheen = cairo.LinearGradient(0, 14, 0, 52)
    sheen.add_color_stop_rgba(0, 1, 1, 1, 0.30)
    sheen.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.save()
    ctx.arc(cx, cy, 36, 0, 2 * math.pi)
    ctx.clip()
    ctx.save()
    ctx.translate(cx, cy - 10)
    ctx.scale(1.0, 0.62)
    ctx.arc(0, 0, 31, 0, 2 * math.pi)
    ctx.restore()  # the path keeps its squashed shape; the gradient stays in unit space
    ctx.set_source(sheen)
    ctx.fill()
    ctx.restore()


def render_rgba(size, detail=None):
    """The badge as a straight (not premultiplied) RGBA array of size x size."""
    if detail is None:
        detail = size >= 40
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / UNITS, size / UNITS)
    draw(ctx, detail=detail)
    surface.flush()
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(size, stride)[:, : size * 4]
    bgra = data.reshape(size, size, 4).astype(np.float64)
    alpha = bgra[..., 3:4]
    rgb = np.where(alpha > 0, bgra[..., 2::-1] * 255.0 / np.maximum(alpha, 1), 0)
    out = np.concatenate([rgb, alpha], axis=-1)
    return np.clip(np.rint(out), 0, 255).astype(np.uint8)


def write_svg(path, size=256):
    surface = cairo.SVGSurface(path, size, size)
    surface.restrict_to_version(cairo.SVG_VERSION_1_1)
    ctx = cairo.Context(surface)
    ctx.scale(size / UNITS, size / UNITS)
    draw(ctx, detail=True)
    surface.finish()
