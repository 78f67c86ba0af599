# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built studio on a real X server, with or without a window manager: every window's outer
frame stands at its designed place and size (the first one from its first map on, never
moving after), the map editor covers the screen, and a broken PNG chosen in the map editor
gives its error box without a word on the terminal."""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import SCREEN, Desktop, parse_test_arguments  # noqa: E402

MAIN = "Pelmora - Редактор сценария"
CHOOSER = "Выберите тип создаваемого объекта"
ACTIVE = "Создание активного объекта"
MAP_EDITOR = "Harvelt - Редактор карт"

# Client-area points of the controls pressed below, inside their designed rectangles with
# room for a menu bar or a tab row of any usual height.
CREATE_OBJECT = (304 + 48, 31)      # main window: "создать объект" under the menu bar
BACKGROUND = (32 + 32, 40 + 20)     # chooser: "фоновый"
ACTIVE_BUTTON = (104 + 32, 40 + 20)  # chooser: "активный"
LOAD_SHEET = (37, 456 + 36)         # map editor, page "загрузка": "загрузить" under the tabs


def broken_png():
    """A 4 x 4 PNG whose image data fails its checksum."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    header = struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + b"\x80" * 12 for _ in range(4)))
    data = chunk(b"IDAT", pixels)
    data = data[:-1] + bytes([data[-1] ^ 0xFF])
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + data + chunk(b"IEND", b"")


class Checks:
    def __init__(self):
        self.failures = []

    def equal(self, what, seen, expected):
        status = "ok" if seen == expected else "FAILED"
        print(f"{status}: {what}: {seen}" + ("" if seen == expected else f", expected {expected}"))
        if seen != expected:
            self.failures.append(what)


def run(arguments):
    checks = Checks()
    with Desktop(arguments.wm if arguments.wm != "none" else None, arguments.artifacts) as desk:
        # With a window manager the session also announces Wayland, as a Wayland desktop
        # with XWayland does: the studio must still come up on the X server.
        wayland = {"WAYLAND_DISPLAY": "wayland-0"} if arguments.wm == "openbox" else {}
        desk.watch_new_windows()
        folder = desk.start_studio(
            arguments.binary, arguments.images,
            prepare=lambda f: open(os.path.join(f, "broken.png"), "wb").write(broken_png()),
            extra_env=wayland)

        # The first window maps with its designed frame and stays there: the window manager
        # told the studio its frame before the window appeared.
        main, changes = desk.changes_after_first_map(MAIN)
        checks.equal("moves and resizes of the main window after its first map", changes, [])
        checks.equal("main window frame", desk.settled_outer_rect(main), (179, 153, 977, 559))

        desk.click(main, *CREATE_OBJECT)
        chooser = desk.wait_window(CHOOSER)
        checks.equal("chooser frame", desk.settled_outer_rect(chooser), (329, 178, 272, 159))

        desk.click(chooser, *ACTIVE_BUTTON)
        active = desk.wait_window(ACTIVE)
        checks.equal("active object dialog frame", desk.settled_outer_rect(active),
                     (288, 159, 540, 482))
        desk.close(active)
        desk.wait_closed(active)

        desk.click(chooser, *BACKGROUND)
        editor = desk.wait_window(MAP_EDITOR)
        checks.equal("map editor frame", desk.settled_outer_rect(editor),
                     (0, 0, SCREEN[0], SCREEN[1]))

        # Qt's file dialog speaks Russian: its title is "Открыть", not "Open".
        desk.click(editor, *LOAD_SHEET)
        dialog = desk.wait_window("Открыть", exact=True)
        desk.focus(dialog)
        desk.type_text(os.path.join(folder, "broken.png"))
        desk.accept_file_dialog(dialog)
        box = desk.wait_window("Pelmora", exact=True)
        desk.focus(box)
        desk.key("Return")
        desk.wait_closed(box)
        if not arguments.allow_output:
            checks.equal("terminal output after a broken PNG", desk.studio_output(), (b"", b""))

        for window in (editor, chooser, main):
            desk.close(window)
            desk.wait_closed(window)
        checks.equal("exit status", desk.wait_exit(), 0)
        if checks.failures:
            raise AssertionError("; ".join(checks.failures))


def main():
    run(parse_test_arguments())


if __name__ == "__main__":
    main()
