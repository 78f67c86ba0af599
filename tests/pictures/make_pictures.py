#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the picture table the studio's readers are checked against, with the pixels an
independent decoder sees in each file.

    make_pictures.py <folder>

PNG files are written and read back by pypng (pure Python, shares no code with libpng or Qt):
every colour type and bit depth, with and without a transparent colour, plain and interlaced,
and with colour chunks (gAMA, cHRM, sRGB, iCCP). BMP files are written here byte by byte from a
known picture of palette indices or colours, and read back by PIL wherever PIL reads that kind.

<folder>/pictures.txt lists one picture a line: "<file> <width> <height> <tolerance>"; the
expected pixels are in <file>.rgb, three bytes a pixel, rows top down. The tolerance is the
largest difference allowed in a channel (1 where 16-bit channels are reduced to 8 bits).
"""

import io
import os
import random
import struct
import sys
import zlib

import png
from PIL import Image, ImageCms

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
table = []


def put(name, data, width, height, rgb, tolerance=0):
    assert len(rgb) == width * height * 3, name
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
    with open(os.path.join(out, name + ".rgb"), "wb") as f:
        f.write(bytes(rgb))
    table.append(f"{name} {width} {height} {tolerance}")


# ---------------------------------------------------------------------------------------- PNG

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def with_chunks(data, chunks):
    """The PNG with the chunks put right after its header."""
    at = 8 + 8 + 13 + 4
    return data[:at] + b"".join(chunk(k, v) for k, v in chunks) + data[at:]


def pypng_rgb(data):
    """The stored colour of every pixel as pypng reads it, alpha dropped: the studio draws no
    transparency. 16-bit channels are scaled to 8 bits by rounding."""
    width, height, rows, _ = png.Reader(bytes=data).asRGBA8()
    rgb = bytearray()
    for row in rows:
        for x in range(width):
            rgb += bytes(row[4 * x:4 * x + 3])
    return width, height, rgb


def png_picture(name, width, height, kind, depth, transparent, interlace, chunks=()):
    rnd = random.Random(name)
    top = 2 ** depth - 1
    planes = {"grey": 1, "rgb": 3, "palette": 1, "greyalpha": 2, "rgba": 4}[kind]
    rows = [[rnd.randint(0, top) for _ in range(width * planes)] for _ in range(height)]
    options = dict(bitdepth=depth, interlace=interlace)
    if kind == "palette":
        colours = [(rnd.randint(0, 255), rnd.randint(0, 255), rnd.randint(0, 255))
                   for _ in range(top + 1)]
        if transparent:  # alpha for every other entry, some fully transparent
            colours = [c + ((i * 97) % 256 if i % 2 else 255,) for i, c in enumerate(colours)]
        options["palette"] = colours
    else:
        options["greyscale"] = kind in ("grey", "greyalpha")
        options["alpha"] = kind in ("greyalpha", "rgba")
    if transparent and kind in ("grey", "rgb"):
        # The transparent colour is one that many pixels have: the first one, repeated.
        key = rows[0][:planes]
        for y in range(height):
            for x in range(y % 3, width, 3):
                rows[y][x * planes:(x + 1) * planes] = key
        options["transparent"] = key[0] if planes == 1 else tuple(key)
    buffer = io.BytesIO()
    png.Writer(width, height, **options).write(buffer, rows)
    data = with_chunks(buffer.getvalue(), chunks)
    w, h, rgb = pypng_rgb(data)
    put(name, data, w, h, rgb, 1 if depth == 16 else 0)


depths = {"grey": (1, 2, 4, 8, 16), "rgb": (8, 16), "palette": (1, 2, 4, 8),
          "greyalpha": (8, 16), "rgba": (8, 16)}
for kind, kind_depths in depths.items():
    for depth in kind_depths:
        for transparent in ((False, True) if kind in ("grey", "rgb", "palette") else (False,)):
            for interlace in (False, True):
                name = f"{kind}{depth}{'-trns' if transparent else ''}" \
                       f"{'-interlaced' if interlace else ''}.png"
                png_picture(name, 13, 9, kind, depth, transparent, interlace)

gama = (b"gAMA", struct.pack(">I", 45455))
chrm = (b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000))
srgb = (b"sRGB", b"\x00")
profile = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
iccp = (b"iCCP", b"sRGB\x00\x00" + zlib.compress(profile))
png_picture("palette2-gama.png", 14, 14, "palette", 2, False, False, [gama])
png_picture("palette2-gama-chrm.png", 14, 14, "palette", 2, False, False, [gama, chrm])
png_picture("rgb8-srgb.png", 13, 9, "rgb", 8, False, False, [srgb, gama])
png_picture("rgba8-iccp.png", 13, 9, "rgba", 8, False, False, [iccp])
png_picture("grey16-trns-gama.png", 13, 9, "grey", 16, True, False, [gama])
png_picture("rgb16-trns-iccp.png", 21, 21, "rgb", 16, True, True, [iccp])

# ---------------------------------------------------------------------------------------- BMP

def bmp_file(width, height, bits, compression, palette, pixels, info_size=40, masks=(),
             palette_entry=4):
    """A BMP file: `height` < 0 for top-down rows, `palette` of (r, g, b), `masks` after a
    40-byte header or inside a longer one."""
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, len(palette), 0)
        if info_size > 40:
            info += b"".join(struct.pack("<I", m) for m in masks)
            info += bytes(info_size - len(info))
        else:
            info += b"".join(struct.pack("<I", m) for m in masks)
    table_bytes = b"".join(bytes((b, g, r, 0)[:palette_entry]) for r, g, b in palette)
    offset = 14 + len(info) + len(table_bytes)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table_bytes
            + pixels)


def rows_bottom_up(rows, top_down):
    return rows if top_down else rows[::-1]


def pack_indices(row, bits):
    """One row of palette indices packed and padded to four bytes."""
    data = bytearray()
    per_byte = 8 // bits
    for x in range(0, len(row), per_byte):
        value = 0
        for i in range(per_byte):
            value = (value << bits) | (row[x + i] if x + i < len(row) else 0)
        data.append(value)
    return bytes(data + bytes(-len(data) % 4))


def check_with_pil(name, data, rgb, tolerance=0):
    picture = Image.open(io.BytesIO(data)).convert("RGB")
    if any(abs(a - b) > tolerance for a, b in zip(picture.tobytes(), rgb)):
        raise SystemExit(f"PIL reads {name} differently from the picture it was written from")


def indexed_bmp(name, width, height, bits, *, top_down=False, info_size=40, pil=True):
    rnd = random.Random(name)
    palette = [(rnd.randint(0, 255), rnd.randint(0, 255), rnd.randint(0, 255))
               for _ in range(2 ** bits)]
    rows = [[rnd.randrange(2 ** bits) for _ in range(width)] for _ in range(height)]
    pixels = b"".join(pack_indices(row, bits) for row in rows_bottom_up(rows, top_down))
    data = bmp_file(width, -height if top_down else height, bits, 0, palette, pixels, info_size,
                    palette_entry=3 if info_size == 12 else 4)
    rgb = bytearray(c for row in rows for i in row for c in palette[i])
    if pil:
        check_with_pil(name, data, rgb)
    put(name, data, width, height, rgb)


def colour_bmp(name, width, height, bits, *, compression=0, masks=(), top_down=False,
               info_size=40, pil=True):
    """A 16-, 24- or 32-bit BMP. With masks, each channel takes the mask's bits; without,
    16 bits are 5-5-5 and 24/32 bits whole bytes."""
    rnd = random.Random(name)
    if bits == 16 and not masks:
        masks_used = (0x7C00, 0x03E0, 0x001F)
    elif not masks:
        masks_used = (0xFF0000, 0x00FF00, 0x0000FF)
    else:
        masks_used = masks[:3]
    rows, rgb_rows = [], []
    for _ in range(height):
        values, rgb = [], bytearray()
        for _ in range(width):
            value = 0
            for mask in masks_used:
                shift = (mask & -mask).bit_length() - 1
                top = mask >> shift
                part = rnd.randint(0, top)
                value |= part << shift
                # A channel of fewer bits is scaled to 8 and rounded, as 16-bit PNG channels
                # are narrowed (PIL rounds down: it may read one less).
                rgb.append((part * 255 + top // 2) // top)
            values.append(value)
        rows.append(values)
        rgb_rows.append(rgb)
    stored = bytearray()
    for values in rows_bottom_up(rows, top_down):
        row = b"".join(struct.pack("<I", v)[:bits // 8] for v in values)
        stored += row + bytes(-len(row) % 4)
    data = bmp_file(width, -height if top_down else height, bits, compression, [], bytes(stored),
                    info_size, masks)
    rgb = b"".join(rgb_rows)
    if pil:
        check_with_pil(name, data, rgb, 1 if bits == 16 else 0)
    put(name, data, width, height, rgb)


indexed_bmp("bmp1.bmp", 13, 9, 1)
indexed_bmp("bmp4.bmp", 13, 9, 4)
indexed_bmp("bmp8.bmp", 13, 9, 8)
indexed_bmp("bmp8-topdown.bmp", 13, 9, 8, top_down=True)
indexed_bmp("bmp8-os2.bmp", 13, 9, 8, info_size=12)
indexed_bmp("bmp4-v3header.bmp", 13, 9, 4, info_size=56, pil=False)
colour_bmp("bmp16.bmp", 13, 9, 16)
colour_bmp("bmp16-565.bmp", 13, 9, 16, compression=3, masks=(0xF800, 0x07E0, 0x001F))
colour_bmp("bmp24.bmp", 13, 9, 24)
colour_bmp("bmp24-topdown.bmp", 13, 9, 24, top_down=True)
colour_bmp("bmp24-os2.bmp", 13, 9, 24, info_size=12)
colour_bmp("bmp32.bmp", 13, 9, 32)
colour_bmp("bmp32-bitfields.bmp", 13, 9, 32, compression=3, masks=(0xFF0000, 0xFF00, 0xFF))
colour_bmp("bmp24-v3header.bmp", 13, 9, 24, info_size=56, pil=False)
colour_bmp("bmp32-v3header.bmp", 13, 9, 32, compression=3, info_size=56, pil=False,
           masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000))
colour_bmp("bmp16-v3header.bmp", 13, 9, 16, compression=3, info_size=56, pil=False,
           masks=(0xF800, 0x07E0, 0x001F, 0))
colour_bmp("bmp16-v2header.bmp", 13, 9, 16, compression=3, info_size=52, pil=False,
           masks=(0xF800, 0x07E0, 0x001F))
colour_bmp("bmp24-os2v2header.bmp", 13, 9, 24, info_size=64)
colour_bmp("bmp24-v4header.bmp", 13, 9, 24, info_size=108)
colour_bmp("bmp32-v4header.bmp", 13, 9, 32, compression=3, info_size=108,
           masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000))
colour_bmp("bmp32-v5header.bmp", 13, 9, 32, compression=3, info_size=124,
           masks=(0xFF, 0xFF00, 0xFF0000, 0xFF000000))
colour_bmp("bmp16-v5header.bmp", 13, 9, 16, compression=3, info_size=124,
           masks=(0xF800, 0x07E0, 0x001F, 0))


def rle_bmp(name, width, height, stored_rows, fourbit, *, pil=True):
    """An RLE BMP from rows in stored (bottom-up) order, each a list of escapes: ("run", n, a, b)
    n pixels alternating indices a and b (b ignored in RLE8), ("abs", [indices]), ("eol",),
    ("delta", dx, dy). Pixels no escape reaches take index 0. The expected picture is worked
    out by walking the same escapes."""
    grid = [[0] * width for _ in range(height)]
    stream = bytearray()
    x = y = 0
    for row in stored_rows:
        for escape in row:
            if escape[0] == "run":
                _, n, a, b = escape
                stream += bytes((n, (a << 4 | b) if fourbit else a))
                for i in range(n):
                    if x + i < width:
                        grid[y][x + i] = a if i % 2 == 0 or not fourbit else b
                x = min(x + n, width)
            elif escape[0] == "abs":
                values = escape[1]
                if fourbit:
                    packed = bytes((values[i] << 4) | (values[i + 1] if i + 1 < len(values) else 0)
                                   for i in range(0, len(values), 2))
                else:
                    packed = bytes(values)
                stream += bytes((0, len(values))) + packed + bytes(len(packed) % 2)
                for i, value in enumerate(values):
                    if x + i < width:
                        grid[y][x + i] = value
                x = min(x + len(values), width)
            elif escape[0] == "eol":
                stream += b"\x00\x00"
                x, y = 0, y + 1
            elif escape[0] == "delta":
                _, dx, dy = escape
                stream += bytes((0, 2, dx, dy))
                x, y = x + dx, y + dy
    stream += b"\x00\x01"
    bits = 4 if fourbit else 8
    rnd = random.Random(name)
    palette = [(rnd.randint(0, 255), rnd.randint(0, 255), rnd.randint(0, 255))
               for _ in range(2 ** bits)]
    data = bmp_file(width, height, bits, 2 if fourbit else 1, palette, bytes(stream))
    rgb = bytearray(c for row in grid[::-1] for i in row for c in palette[i])
    if pil:
        check_with_pil(name, data, rgb)
    put(name, data, width, height, rgb)


# Runs that end exactly at each row's end, then an end-of-line escape; the last row ends with
# the end-of-bitmap mark alone.
for fourbit in (False, True):
    kind = "rle4" if fourbit else "rle8"
    rle_bmp(f"{kind}-rows.bmp", 11, 3, [
        [("run", 4, 1, 2), ("abs", [3, 4, 5, 6]), ("run", 3, 8, 9), ("eol",)],
        [("abs", [9, 8, 7, 6]), ("run", 7, 5, 6), ("eol",)],
        [("run", 11, 3, 4)],
    ], fourbit)
    # A delta escape that skips within a row and into the next, an early end of line, an
    # absolute run of odd length. PIL 9.4 reads two bytes too many after a delta, and drops the
    # last index of an odd RLE4 absolute run: the picture the file was written from stands.
    rle_bmp(f"{kind}-delta-eol.bmp", 11, 5, [
        [("run", 3, 1, 2), ("delta", 4, 0), ("run", 2, 3, 4), ("eol",)],
        [("run", 5, 5, 6), ("eol",)],
        [("run", 2, 7, 8), ("delta", 3, 1), ("abs", [9, 10, 11]), ("eol",)],
        [("run", 11, 12, 13)],
    ], fourbit, pil=False)
# An odd width whose rows end in a run one pixel longer than the row: RLE4 runs come in pairs
# of indices. Also at an even width, and in RLE8. PIL clips such runs too.
rle_bmp("rle4-odd-width-overrun.bmp", 11, 3, [
    [("run", 12, 1, 2), ("eol",)],
    [("run", 4, 3, 4), ("run", 8, 5, 6), ("eol",)],
    [("abs", [7, 8, 9, 10]), ("run", 8, 10, 11)],
], True)
# Absolute runs that end one pixel past the row, as a writer packing RLE4 indices in pairs makes
# them at an odd width, are clipped like encoded runs. PIL 9.4 carries an absolute run's extra
# pixels into the next row, so it checks the picture whose only such run ends the last row; in
# the other two every row has one, one or two pixels past, and the written picture stands.
rle_bmp("rle4-absolute-overrun.bmp", 11, 3, [
    [("run", 11, 1, 2), ("eol",)],
    [("abs", [3, 4, 5, 6]), ("run", 7, 7, 8), ("eol",)],
    [("run", 3, 9, 10), ("abs", [11, 12, 13, 14, 15, 1, 2, 3, 4])],
], True)
rle_bmp("rle4-absolute-overrun-rows.bmp", 11, 3, [
    [("abs", [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]), ("eol",)],
    [("run", 2, 7, 8), ("abs", [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]), ("eol",)],
    [("abs", [14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11])],
], True, pil=False)
rle_bmp("rle8-absolute-overrun-rows.bmp", 10, 2, [
    [("abs", [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]), ("eol",)],
    [("run", 3, 13, 0), ("abs", [14, 15, 16, 17, 18, 19, 20, 21])],
], False, pil=False)
rle_bmp("rle8-overrun.bmp", 10, 2, [
    [("run", 6, 1, 0), ("run", 6, 2, 0), ("eol",)],
    [("run", 12, 3, 0)],
], False)

with open(os.path.join(out, "pictures.txt"), "w") as f:
    f.write("\n".join(table) + "\n")
