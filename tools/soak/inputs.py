# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the soak offers the studio: the prepared folder of pictures its file dialogs are
answered from (good tile sheets and strips, hostile files, folders and names that are not
there), the keys it presses and the strings it types. Every picture is made here by PIL or
byte by byte, the same for every run, so that a recorded run finds the same files again."""

import os
import struct
import zlib

from PIL import Image

# The prepared folder inside the studio's working folder; replay logs name paths by it.
FOLDER = "soakfiles"
# A folder the soak removes while the studio may look into it or be told to work there.
DOOMED = "doomed"


def _sheet(width, height, mode="RGB"):
    picture = Image.new("RGB", (width, height))
    picture.putdata([((x * 7) % 256, (y * 5) % 256, (x * y) % 256)
                     for y in range(height) for x in range(width)])
    return picture.convert(mode) if mode != "RGB" else picture


def _strip(frames, frame_width, height):
    picture = Image.new("RGB", (frames * frame_width, height))
    for frame in range(frames):
        picture.paste((30 + 35 * frame % 220, 200 - 25 * frame % 200, 90 + 20 * frame % 160),
                      (frame * frame_width, 0, (frame + 1) * frame_width, height))
    return picture


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def _png_claiming(width, height):
    """A PNG whose header claims the size but whose data holds one row."""
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = zlib.compress(b"\0" + b"\x80" * 3 * min(width, 64))
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", data)
            + _chunk(b"IEND", b""))


def _bmp_claiming(width, height, bits=24):
    """A BMP whose header claims the size and whose pixel data is a few bytes."""
    header = struct.pack("<2sIHHI", b"BM", 54 + 64, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 2835, 2835, 0, 0)
    return header + info + b"\x55" * 64


def _bmp_bytes(picture):
    from io import BytesIO

    out = BytesIO()
    picture.save(out, "BMP")
    return out.getvalue()


def _png_bytes(picture):
    from io import BytesIO

    out = BytesIO()
    picture.save(out, "PNG")
    return out.getvalue()


def prepare(work):
    """Makes the prepared folder under the studio's working folder; returns the names of its
    files and folders, by kind."""
    folder = os.path.join(work, FOLDER)
    os.makedirs(os.path.join(folder, "sub", "deeper"))
    os.makedirs(os.path.join(folder, DOOMED))
    files = {}

    def put(name, data, kind):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        files.setdefault(kind, []).append(name)

    for width, height in ((64, 64), (16, 16), (48, 32), (256, 64), (480, 480), (15, 7)):
        put(f"sheet{width}x{height}.png", _png_bytes(_sheet(width, height)), "sheet")
    put("sheet-grey.png", _png_bytes(_sheet(64, 32, "L")), "sheet")
    put("sheet-rgba.png", _png_bytes(_sheet(32, 32, "RGBA")), "sheet")
    put("sheet-palette.png", _png_bytes(_sheet(40, 40, "P")), "sheet")
    for frames, width, height in ((6, 10, 20), (4, 32, 32), (1, 1, 1), (12, 50, 40), (3, 7, 5)):
        put(f"strip{frames}x{width}x{height}.bmp", _bmp_bytes(_strip(frames, width, height)),
            "strip")
    put("strip-8bit.bmp", _bmp_bytes(_strip(6, 10, 20).convert("P")), "strip")
    put("strip-grey.bmp", _bmp_bytes(_strip(5, 8, 8).convert("L")), "strip")

    good_png = _png_bytes(_sheet(64, 64))
    good_bmp = _bmp_bytes(_strip(6, 10, 20))
    put("cut.png", good_png[: len(good_png) // 2], "hostile")
    put("cut.bmp", good_bmp[: len(good_bmp) // 3], "hostile")
    put("header-only.png", good_png[:33], "hostile")
    put("huge.png", _png_claiming(100000, 100000), "hostile")
    put("wide.png", _png_claiming(2 ** 31 - 1, 1), "hostile")
    put("huge.bmp", _bmp_claiming(60000, 60000), "hostile")
    put("negative.bmp", _bmp_claiming(-5, -2 ** 31), "hostile")
    put("bits7.bmp", _bmp_claiming(4, 4, bits=7), "hostile")
    put("text.png", b"this is not a picture\n" * 20, "hostile")
    put("text.bmp", "это не рисунок\n".encode() * 20, "hostile")
    put("empty.png", b"", "hostile")
    put("empty.bmp", b"", "hostile")
    put("noextension", good_png, "hostile")
    put("picture.jpg", good_png, "hostile")
    put("png-named.bmp", good_png, "hostile")
    put("bmp-named.png", good_bmp, "hostile")
    put("zeros.bmp", bytes(4096), "hostile")
    os.makedirs(os.path.join(folder, "folder.png"))
    files["folder"] = ["sub", "sub/deeper", "folder.png", DOOMED, ".."]
    with open(os.path.join(folder, DOOMED, "sheet.png"), "wb") as f:
        f.write(good_png)
    with open(os.path.join(folder, DOOMED, "strip.bmp"), "wb") as f:
        f.write(good_bmp)
    files["doomed"] = [f"{DOOMED}/sheet.png", f"{DOOMED}/strip.bmp", DOOMED]
    files["missing"] = ["missing.png", "missing.bmp", "sub/missing.png", "nowhere/x.bmp"]
    return files


# -- keys and strings -------------------------------------------------------------------------

NAVIGATION = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next",
              "space", "Return", "Escape", "BackSpace", "Delete", "KP_Enter"]
DIGITS = [str(d) for d in range(10)] + ["minus", "plus"]
LATIN = [chr(c) for c in range(ord("a"), ord("z") + 1)] + ["A", "Z", "period", "slash"]
CYRILLIC = ["Cyrillic_a", "Cyrillic_be", "Cyrillic_ve", "Cyrillic_ya", "Cyrillic_shcha",
            "Cyrillic_IO", "Cyrillic_ZHE", "Cyrillic_softsign", "Cyrillic_e", "Cyrillic_yu"]
EDITING = ["ctrl+a", "ctrl+v", "ctrl+c", "ctrl+x", "ctrl+z"]
# The studio's own keyboard (its key table): pages, editors, the chooser, the dialogs.
SHORTCUTS = ["ctrl+1", "ctrl+2", "ctrl+3", "ctrl+n", "ctrl+o", "ctrl+s", "ctrl+Tab",
             "ctrl+shift+Tab", "ctrl+Next", "ctrl+Prior", "Menu", "shift+F10", "Escape"]

NUMBERS = ["0", "1", "3", "4", "7", "16", "99", "255", "1000", "-1", "-7", "-2147483648",
           "2147483647", "2147483648", "4294967296", "99999999999999999999999", "-0", "+5",
           "1e9", "0x10", "3.5", " 12 ", "٣"]


def garbage(rng, length):
    alphabet = ("abcxyzАБВжщъё0123456789 -+.,;:!?/\\\"'`~@#$%^&*()[]{}<>|\t"
                "\u00e9\u4e2d\U0001F600\u202e\u0301")
    return "".join(rng.choice(alphabet) for _ in range(length))


def typed_string(rng):
    """A string an author, or a cat on the keyboard, might type into a box."""
    kind = rng.choices(["number", "empty", "garbage", "long", "cyrillic"],
                       weights=[10, 2, 4, 2, 2])[0]
    if kind == "number":
        return rng.choice(NUMBERS)
    if kind == "empty":
        return ""
    if kind == "garbage":
        return garbage(rng, rng.randint(1, 40))
    if kind == "long":
        # xdotool types a letter missing from the keyboard map by remapping a key for it,
        # which is slow: long Cyrillic strings stay shorter.
        if rng.random() < 0.25:
            return "я" * 200
        return rng.choice(["9", "a", "-"]) * rng.choice([256, 1000, 4100])
    return "".join(rng.choice("абвгдеёжзийклмнопрстуфхцчшщъыьэюя") for _ in range(12))
