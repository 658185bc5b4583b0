"""Preview pictures of the shipped files, composed the way the game shows them."""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import bitmap_font

PLAY_LEFT, PLAY_TOP, PLAY_W, PLAY_H = 77, 93, 690, 338


def _load(root, *parts):
    return np.asarray(Image.open(os.path.join(root, "resources", *parts)).convert("RGB"))


def _keyed_blit(canvas, sprite, key, x, y):
    drawn = ~np.all(sprite == np.array(key, dtype=np.uint8), axis=-1)
    area = canvas[y : y + sprite.shape[0], x : x + sprite.shape[1]]
    area[drawn] = sprite[drawn]


def _surface(root, modern, text):
    """The 700 x 350 drawing surface in one of the styles, or a paused frame with text."""
    if text is not None:
        surface = np.zeros((350, 700, 3), dtype=np.uint8)
        sheet = _load(root, "images", "bonkfont.bmp")
        x = (700 - 23 * len(text)) // 2
        bitmap_font.draw_text(surface, text, x, (350 - 22) // 2, sheet)
        return surface
    if modern:
        tile = _load(root, "images", "modern_bg.bmp")
        surface = np.tile(tile, (4, 7, 1))[:350, :700].copy()
        ball, panel = _load(root, "images", "modern_ball.bmp"), _load(root, "images", "modern_panel.bmp")
        ball_key, panel_key = (255, 255, 255), (255, 0, 255)
    else:
        surface = _load(root, "images", "classic_bg.bmp").copy()
        ball, panel = _load(root, "images", "classic_ball.bmp"), _load(root, "images", "classic_panel.bmp")
        ball_key = panel_key = (0, 0, 0)
    _keyed_blit(surface, panel, panel_key, 50, 115)
    _keyed_blit(surface, panel, panel_key, 638, 160)
    _keyed_blit(surface, ball, ball_key, 420, 140)
    return surface


def _window(root, surface, hover=None):
    face = _load(root, "skin", "skin_on.jpg").copy()
    if hover is not None:
        off = _load(root, "skin", "skin_off.jpg")
        x, y, w, h = hover
        face[y : y + h, x : x + w] = off[y : y + h, x : x + w]
    face[PLAY_TOP : PLAY_TOP + PLAY_H, PLAY_LEFT : PLAY_LEFT + PLAY_W] = surface[6 : 6 + PLAY_H, 5 : 5 + PLAY_W]
    outside = np.asarray(Image.open(os.path.join(root, "resources", "skin", "skin_mask.bmp")).convert("L")) > 127
    desktop = np.zeros_like(face)
    desktop[:] = (58, 96, 120)
    face[outside] = desktop[outside]
    return face


def _big(array, factor):
    image = Image.fromarray(array)
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def write_all(root, folder):
    os.makedirs(folder, exist_ok=True)
    Image.fromarray(_window(root, _surface(root, False, "GET READY..."))).save(
        os.path.join(folder, "window_get_ready.png")
    )
    Image.fromarray(_window(root, _surface(root, False, None), hover=(130, 60, 100, 25))).save(
        os.path.join(folder, "window_classic_hover_new.png")
    )
    Image.fromarray(_window(root, _surface(root, True, None))).save(os.path.join(folder, "window_modern.png"))
    texts = ["ZABBLO BY QUILLAN OF QUENDOLIN", "12  9", "YOU WON WITH 15 TO 9"]
    rows = [_surface(root, False, t)[150:200] for t in texts]
    Image.fromarray(np.concatenate(rows)).save(os.path.join(folder, "status_texts.png"))

    _big(_load(root, "images", "bonkfont.bmp"), 2).save(os.path.join(folder, "font_2x.png"))
    sprites = [
        _load(root, "images", name)
        for name in ("modern_ball.bmp", "modern_panel.bmp", "classic_ball.bmp", "classic_panel.bmp")
    ]
    sheet = np.full((111, 4 * 16 + 4, 3), 40, dtype=np.uint8)
    for index, sprite in enumerate(sprites):
        sheet[2 : 2 + sprite.shape[0], 2 + 17 * index : 2 + 17 * index + sprite.shape[1]] = sprite
    _big(sheet, 8).save(os.path.join(folder, "sprites_8x.png"))
    _big(np.tile(_load(root, "images", "modern_bg.bmp"), (2, 2, 1)), 2).save(
        os.path.join(folder, "modern_bg_tiled_2x.png")
    )
    Image.open(os.path.join(root, "resources", "skin", "skin_mask.bmp")).convert("RGB").save(
        os.path.join(folder, "mask.png")
    )

    metal = Image.open(os.path.join(root, "resources", "dialog", "metal.jpg")).convert("RGB")
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    bold = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 11)
    dialogs = Image.new("RGB", (218 + 220 + 30, 140 + 20), (58, 96, 120))
    for offset, size, lines in (
        (10, (218, 131), ["Computer", "Local player", "Network game"]),
        (238, (220, 140), ["Classic style", "Full screen", "Sound effects"]),
    ):
        panel = metal.resize(size, Image.BILINEAR)
        draw = ImageDraw.Draw(panel)
        for index, line in enumerate(lines):
            draw.rectangle((16, 14 + 22 * index, 28, 26 + 22 * index), fill=(255, 255, 255), outline=(64, 64, 64))
            draw.text((36, 13 + 22 * index), line, fill=(192, 192, 192), font=font)
        draw.text((30, size[1] - 32), "Cancel", fill=(192, 192, 192), font=bold)
        draw.text((size[0] - 60, size[1] - 32), "OK", fill=(192, 192, 192), font=bold)
        dialogs.paste(panel, (offset, 10))
    dialogs.save(os.path.join(folder, "dialogs.png"))

    strip = Image.new("RGBA", (sum((16, 32, 48, 64, 128, 256)) + 70, 256), (200, 200, 205, 255))
    x = 0
    for size in (256, 128, 64, 48, 32, 16):
        icon = Image.open(os.path.join(root, "resources", "icons", f"zabblo-{size}.png"))
        strip.alpha_composite(icon, (x, 0))
        x += size + 10
    strip.save(os.path.join(folder, "icons.png"))
