"""Writers for the two BMP flavours the game loads: 24-bit colour and 1-bit masks.

Both use the plain BITMAPINFOHEADER layout, bottom-up rows and no compression,
because that is what every BMP reader understands.
"""

import struct

import numpy as np

_PIXELS_PER_METRE = 2835  # 72 dots per inch, a neutral value.


def _file_bytes(width, height, bit_count, palette, pixel_rows):
    """Assemble header, optional palette and pixel data (rows given top to bottom)."""
    row_bytes = ((width * bit_count + 31) // 32) * 4
    data = bytearray()
    for row in reversed(pixel_rows):  # BMP stores the bottom row first.
        data += row
        data += bytes(row_bytes - len(row))
    header_size = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(data), 0, 0, header_size)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        40,
        width,
        height,
        1,
        bit_count,
        0,  # BI_RGB: uncompressed
        len(data),
        _PIXELS_PER_METRE,
        _PIXELS_PER_METRE,
        len(palette) // 4,
        0,
    )
    return file_header + info_header + bytes(palette) + bytes(data)


def write_bmp24(path, rgb):
    """Write an (h, w, 3) uint8 array as a 24-bit BMP."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    height, width, _ = rgb.shape
    rows = [rgb[y, :, ::-1].tobytes() for y in range(height)]  # BMP pixels are B, G, R.
    with open(path, "wb") as out:
        out.write(_file_bytes(width, height, 24, b"", rows))


def write_bmp1(path, white):
    """Write an (h, w) boolean array as a 1-bit BMP: palette 0 black, 1 white."""
    white = np.asarray(white, dtype=bool)
    height, width = white.shape
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    rows = [np.packbits(white[y]).tobytes() for y in range(height)]
    with open(path, "wb") as out:
        out.write(_file_bytes(width, height, 1, palette, rows))
