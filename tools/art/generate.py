"""Regenerate every picture the game ships: sprites, font, skin, dialog background, icons.

Usage: generate.py REPOSITORY_ROOT [--preview FOLDER]
The output is the same, byte for byte, on every run.
"""

import argparse
import os
import re

import numpy as np
from PIL import Image

import bitmap_font
import dialog_metal
import emblem
import skin
import sprites
from bmp_io import write_bmp1, write_bmp24

JPEG_QUALITY = 92
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def save_jpeg(path, rgb):
    # 4:4:4 (no chroma subsampling) keeps every 8 x 8 block independent of its neighbours,
    # which is what makes the two skin faces decode identically outside the button strip.
    Image.fromarray(rgb).save(
        path, "JPEG", quality=JPEG_QUALITY, subsampling=0, optimize=False, progressive=False
    )


def save_png(path, array):
    Image.fromarray(array).save(path, "PNG", optimize=False)


def check_mask(mask):
    rows = np.flatnonzero(mask.any(axis=1))
    assert rows[0] == 18 and rows[-1] == 460 and len(rows) == 443, rows
    for y in rows:
        runs = np.flatnonzero(np.diff(np.concatenate([[0], mask[y].astype(np.int8), [0]])))
        assert len(runs) == 2, f"row {y} has {len(runs) // 2} runs"
    columns = np.flatnonzero(mask.any(axis=0))
    assert columns[0] == 43 and columns[-1] == 805, (columns[0], columns[-1])


def check_identical_outside_strip(path_on, path_off):
    on = np.asarray(Image.open(path_on).convert("RGB"))
    off = np.asarray(Image.open(path_off).convert("RGB"))
    x0, y0, x1, y1 = skin.STRIP
    differs = np.any(on != off, axis=-1)
    differs[y0:y1, x0:x1] = False
    assert not differs.any(), "the faces differ outside the button strip"


def write_svg_icon(path):
    emblem.write_svg(path)
    with open(path, encoding="utf-8") as svg:
        text = svg.read()
    # cairo writes point units; pixels suit an icon better.
    text = re.sub(r'(width|height)="(\d+)pt"', r'\1="\2"', text, count=2)
    with open(path, "w", encoding="utf-8") as svg:
        svg.write(text)


def generate(root):
    images = os.path.join(root, "resources", "images")
    skins = os.path.join(root, "resources", "skin")
    dialog = os.path.join(root, "resources", "dialog")
    icons = os.path.join(root, "resources", "icons")
    for folder in (images, skins, dialog, icons):
        os.makedirs(folder, exist_ok=True)

    write_bmp24(os.path.join(images, "modern_ball.bmp"), sprites.modern_ball())
    write_bmp24(os.path.join(images, "modern_panel.bmp"), sprites.modern_panel())
    write_bmp24(os.path.join(images, "modern_bg.bmp"), sprites.modern_bg())
    write_bmp24(os.path.join(images, "classic_panel.bmp"), sprites.classic_panel())
    write_bmp24(os.path.join(images, "classic_ball.bmp"), sprites.classic_ball())
    write_bmp24(os.path.join(images, "classic_bg.bmp"), sprites.classic_bg())
    write_bmp24(os.path.join(images, "bonkfont.bmp"), bitmap_font.font_sheet())

    mask = skin.window_mask()
    check_mask(mask)
    write_bmp1(os.path.join(skins, "skin_mask.bmp"), ~mask)
    on, off = skin.faces()
    save_jpeg(os.path.join(skins, "skin_on.jpg"), on)
    save_jpeg(os.path.join(skins, "skin_off.jpg"), off)
    check_identical_outside_strip(os.path.join(skins, "skin_on.jpg"), os.path.join(skins, "skin_off.jpg"))

    save_jpeg(os.path.join(dialog, "metal.jpg"), dialog_metal.metal_plates())

    for size in ICON_SIZES:
        save_png(os.path.join(icons, f"zabblo-{size}.png"), emblem.render_rgba(size))
    write_svg_icon(os.path.join(icons, "zabblo.svg"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", help="the repository root")
    parser.add_argument("--preview", help="also write enlarged preview pictures to this folder")
    args = parser.parse_args()
    generate(args.root)
    if args.preview:
        import preview

        preview.write_all(args.root, args.preview)


if __name__ == "__main__":
    main()
