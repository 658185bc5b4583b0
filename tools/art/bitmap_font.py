"""The status-text font: 80 cells of 22 x 22 on a black sheet of 440 x 88.

Glyphs are drawn on an 8 x 7 design grid in the chunky style of arcade fonts:
every design column is 2 pixels wide, bar rows (top, middle, bottom) are 3 pixels
tall and the rows between them 2, so verticals are 4 pixels and bars 3 pixels
thick. Each glyph gets an orange gradient with bevel lights, a very dark brown
outline and a soft drop shadow. Black is the font's see-through colour, so no
drawn pixel may be pure black.
"""

import numpy as np

from shading import ramp, to_u8

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ     0123456789...               "
CELL = 22
COLUMNS = 20
ROWS = 4

ROW_HEIGHTS = (3, 2, 2, 3, 2, 2, 3)
COLUMN_WIDTH = 2
GLYPH_WIDTH = 8 * COLUMN_WIDTH  # 16
GLYPH_HEIGHT = sum(ROW_HEIGHTS)  # 17
ORIGIN_X = 3  # glyph left edge in the cell; outline at 2, shadow up to 20
ORIGIN_Y = 2

GLYPHS = {
    "A": ["..XXXX..", ".XX..XX.", "XX....XX", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX"],
    "B": ["XXXXXXX.", "XX....XX", "XX....XX", "XXXXXXX.", "XX....XX", "XX....XX", "XXXXXXX."],
    "C": [".XXXXXX.", "XX....XX", "XX......", "XX......", "XX......", "XX....XX", ".XXXXXX."],
    "D": ["XXXXXX..", "XX...XX.", "XX....XX", "XX....XX", "XX....XX", "XX...XX.", "XXXXXX.."],
    "E": ["XXXXXXXX", "XX......", "XX......", "XXXXXXX.", "XX......", "XX......", "XXXXXXXX"],
    "F": ["XXXXXXXX", "XX......", "XX......", "XXXXXXX.", "XX......", "XX......", "XX......"],
    "G": [".XXXXXX.", "XX....XX", "XX......", "XX..XXXX", "XX....XX", "XX....XX", ".XXXXXXX"],
    "H": ["XX....XX", "XX....XX", "XX....XX", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX"],
    "I": [".XXXXXX.", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", ".XXXXXX."],
    "J": ["..XXXXXX", "......XX", "......XX", "......XX", "XX....XX", "XX....XX", ".XXXXXX."],
    "K": ["XX....XX", "XX...XX.", "XX..XX..", "XXXXX...", "XX..XX..", "XX...XX.", "XX....XX"],
    "L": ["XX......", "XX......", "XX......", "XX......", "XX......", "XX......", "XXXXXXXX"],
    "M": ["XX....XX", "XXX..XXX", "XXXXXXXX", "XX.XX.XX", "XX....XX", "XX....XX", "XX....XX"],
    "N": ["XX....XX", "XXX...XX", "XXXX..XX", "XX.XX.XX", "XX..XXXX", "XX...XXX", "XX....XX"],
    "O": [".XXXXXX.", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", ".XXXXXX."],
    "P": ["XXXXXXX.", "XX....XX", "XX....XX", "XXXXXXX.", "XX......", "XX......", "XX......"],
    "Q": [".XXXXXX.", "XX....XX", "XX....XX", "XX....XX", "XX.XX.XX", "XX..XXX.", ".XXXX.XX"],
    "R": ["XXXXXXX.", "XX....XX", "XX....XX", "XXXXXXX.", "XX..XX..", "XX...XX.", "XX....XX"],
    "S": [".XXXXXX.", "XX....XX", "XX......", ".XXXXXX.", "......XX", "XX....XX", ".XXXXXX."],
    "T": ["XXXXXXXX", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX..."],
    "U": ["XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", ".XXXXXX."],
    "V": ["XX....XX", "XX....XX", "XX....XX", "XX....XX", ".XX..XX.", "..XXXX..", "...XX..."],
    "W": ["XX....XX", "XX....XX", "XX....XX", "XX.XX.XX", "XXXXXXXX", "XXX..XXX", "XX....XX"],
    "X": ["XX....XX", ".XX..XX.", "..XXXX..", "...XX...", "..XXXX..", ".XX..XX.", "XX....XX"],
    "Y": ["XX....XX", "XX....XX", ".XX..XX.", "..XXXX..", "...XX...", "...XX...", "...XX..."],
    "Z": ["XXXXXXXX", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XXXXXXXX"],
    "0": [".XXXXXX.", "XX...XXX", "XX..XXXX", "XX.XX.XX", "XXXX..XX", "XXX...XX", ".XXXXXX."],
    "1": ["...XX...", "..XXX...", ".XXXX...", "...XX...", "...XX...", "...XX...", ".XXXXXX."],
    "2": [".XXXXXX.", "XX....XX", "......XX", "..XXXXX.", ".XX.....", "XX......", "XXXXXXXX"],
    "3": [".XXXXXX.", "XX....XX", "......XX", "...XXXX.", "......XX", "XX....XX", ".XXXXXX."],
    "4": ["....XXX.", "...XXXX.", "..XX.XX.", ".XX..XX.", "XXXXXXXX", ".....XX.", ".....XX."],
    "5": ["XXXXXXXX", "XX......", "XXXXXXX.", "......XX", "......XX", "XX....XX", ".XXXXXX."],
    "6": ["..XXXXX.", ".XX.....", "XX......", "XXXXXXX.", "XX....XX", "XX....XX", ".XXXXXX."],
    "7": ["XXXXXXXX", "XX....XX", ".....XX.", "....XX..", "...XX...", "...XX...", "...XX..."],
    "8": [".XXXXXX.", "XX....XX", "XX....XX", ".XXXXXX.", "XX....XX", "XX....XX", ".XXXXXX."],
    "9": [".XXXXXX.", "XX....XX", "XX....XX", ".XXXXXXX", "......XX", ".....XX.", ".XXXXX.."],
    ".": ["........", "........", "........", "........", "........", "...XX...", "...XX..."],
}

OUTLINE = np.array([58, 22, 4], dtype=np.uint8)
SHADOW = np.array([30, 12, 3], dtype=np.uint8)
FILL = [
    (0.0, (255, 236, 140)),
    (0.3, (255, 196, 60)),
    (0.65, (255, 136, 16)),
    (1.0, (214, 72, 0)),
]


def glyph_mask(char):
    """The glyph's pixels (GLYPH_HEIGHT x GLYPH_WIDTH booleans)."""
    rows = []
    for design_row, height in zip(GLYPHS[char], ROW_HEIGHTS):
        line = np.repeat([c == "X" for c in design_row], COLUMN_WIDTH)
        rows.extend([line] * height)
    return np.array(rows, dtype=bool)


def _shift(mask, dy, dx):
    out = np.zeros_like(mask)
    h, w = mask.shape
    out[max(dy, 0) : h + min(dy, 0), max(dx, 0) : w + min(dx, 0)] = mask[
        max(-dy, 0) : h - max(dy, 0), max(-dx, 0) : w - max(dx, 0)
    ]
    return out


def render_glyph(char):
    """A 22 x 22 cell with the glyph drawn on black."""
    fill = np.zeros((CELL, CELL), dtype=bool)
    fill[ORIGIN_Y : ORIGIN_Y + GLYPH_HEIGHT, ORIGIN_X : ORIGIN_X + GLYPH_WIDTH] = glyph_mask(char)
    outline = np.zeros_like(fill)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            outline |= _shift(fill, dy, dx)
    shadow = _shift(outline, 1, 1) & ~outline
    outline &= ~fill

    cell = np.zeros((CELL, CELL, 3), dtype=np.uint8)
    cell[shadow] = SHADOW
    cell[outline] = OUTLINE
    t = (np.arange(CELL) - ORIGIN_Y) / (GLYPH_HEIGHT - 1)
    colours = ramp(FILL, np.repeat(t[:, None], CELL, axis=1))
    # Bevel: edges facing up and left catch the light, edges facing down and right fall away.
    lit = fill & ~_shift(fill, 1, 0)
    lit_side = fill & ~_shift(fill, 0, 1)
    dark = fill & ~_shift(fill, -1, 0)
    dark_side = fill & ~_shift(fill, 0, -1)
    colours[lit_side] += (np.array([255.0, 255.0, 220.0]) - colours[lit_side]) * 0.3
    colours[lit] += (np.array([255.0, 255.0, 230.0]) - colours[lit]) * 0.55
    colours[dark_side] *= 0.8
    colours[dark] *= 0.68
    cell[fill] = to_u8(colours[fill])
    # Nothing drawn may turn into the see-through black.
    drawn = fill | outline | shadow
    assert not np.any(np.all(cell[drawn] == 0, axis=-1))
    return cell


def font_sheet():
    """The 440 x 88 sheet: cell p - 1 holds the p-th character of the alphabet."""
    sheet = np.zeros((ROWS * CELL, COLUMNS * CELL, 3), dtype=np.uint8)
    for index, char in enumerate(ALPHABET):
        if char == " ":
            continue
        row, column = divmod(index, COLUMNS)
        sheet[row * CELL : (row + 1) * CELL, column * CELL : (column + 1) * CELL] = render_glyph(char)
    return sheet


def draw_text(canvas, text, x, y, sheet):
    """Draw text the way the game does: glyph k at x + 22 k, black left out."""
    for k, char in enumerate(text.upper(), start=1):
        position = ALPHABET.find(char)
        if position < 0:
            continue
        row, column = divmod(position, COLUMNS)
        glyph = sheet[row * CELL : (row + 1) * CELL, column * CELL : (column + 1) * CELL]
        left = x + CELL * k
        for gy in range(CELL):
            for gx in range(CELL):
                px, py = left + gx, y + gy
                if 0 <= px < canvas.shape[1] and 0 <= py < canvas.shape[0]:
                    if glyph[gy, gx].any():
                        canvas[py, px] = glyph[gy, gx]
