# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built studio on a real X server, with or without a window manager: every window's outer
frame stands at its designed place and size (the first one from its first map on, never
moving after), the map editor covers the screen, and a broken PNG chosen in the map editor
gives its error box without a word on the terminal. Under a window manager, every modal
window stays above the window that opened it and keeps the keyboard while the author clicks
the blocked main window or presses Alt+Tab, as the X server's stacking order shows throughout."""

import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (SCREEN, WINDOW_MANAGERS, Desktop, Timeout, parse_test_arguments,  # noqa: E402
                     poll)

MAIN = "Pelmora - Редактор сценария"
CHOOSER = "Выберите тип создаваемого объекта"
ACTIVE = "Создание активного объекта"
MAP_EDITOR = "Harvelt - Редактор карт"
NUMBER = "Введите номер кадра"
WORK_DIRECTORY = "Выбор директории"
NEW_CONDITION = "Новое событие"

# Client-area points of the controls pressed below, inside their designed rectangles with
# room for a menu bar or a tab row of any usual height.
CREATE_OBJECT = (304 + 48, 31)      # main window: "создать объект" under the menu bar
BACKGROUND = (32 + 32, 40 + 20)     # chooser: "фоновый"
ACTIVE_BUTTON = (104 + 32, 40 + 20)  # chooser: "активный"
LOAD_SHEET = (37, 456 + 36)         # map editor, page "загрузка": "загрузить" under the tabs
BROWSE = (616 + 20, 31)             # main window: "Обзор"
DIRECTORY_BOX = (416 + 100, 31)     # main window: EDirectory, the working directory
EVENTS = (56 + 12, 31)              # main window: "РСо", the events editor
ALL_EVENTS = (100, 32 + 38)         # events editor: "Все события", which opens the row menu
SLOT_1 = (24 + 8 + 28, 288 + 16 + 28)  # active object dialog: "ячейка 1"
# A point of the main window that no dialog covers, there to be clicked while it is blocked.
BLOCKED_POINT = (900, 480)

# Designed outer frames: (left, top, width, height).
FRAMES = {
    MAIN: (179, 153, 977, 559),
    CHOOSER: (329, 178, 272, 159),
    ACTIVE: (288, 159, 540, 482),
    NUMBER: (526, 388, 287, 86),
    WORK_DIRECTORY: (191, 113, 309, 390),
    NEW_CONDITION: (417, 233, 541, 355),
}
# Window managers that tile the windows that are no dialogs: the main window and the map
# editor take the tiles given them.
TILING = {"i3"}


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


def check_ownership(desk, checks, chain, wm):
    """`chain` holds the windows shown, the main window first, each opened modally by the one
    before it. A click on the blocked main window, then Alt+Tab: from before each until the
    keyboard is back and a moment after, no window of the chain may stand below the one
    before it in the X server's stacking order, and afterwards the last one has the keyboard."""
    name = desk.title(chain[-1])
    tops = [desk.top_level(window).id for window in chain]
    desk.focus(chain[-1])
    actions = [("Alt+Tab", lambda: desk.key("alt+Tab"))]
    if desk.is_shown(chain[0]) and chain[-1] != chain[0]:
        covered = any(desk.title(window) == MAP_EDITOR for window in chain)
        if not covered:
            actions.insert(0, ("a click on the main window",
                               lambda: desk.click(chain[0], *BLOCKED_POINT)))
    for what, act in actions:
        watch = desk.watch_stacking()
        act()
        desk.wm_sync()
        try:
            poll("the keyboard on the dialog", lambda: desk.focus_top_level() == tops[-1],
                 timeout=5)
            kept = True
        except Timeout:
            kept = False
        time.sleep(0.3)  # a window manager that restacks late is seen too
        samples = watch.stop()
        if watch.mismatch:
            print(f"note: {wm}, {name!r}, {what}: the order kept from the server's news "
                  f"{watch.mismatch[0]} is not the server's {watch.mismatch[1]}")
        below, foci = 0, set()
        for stack, focus in samples:
            foci.add(focus)
            places = [stack.index(top) if top in stack else None for top in tops]
            if any(lower is not None and upper is not None and upper < lower
                   for lower, upper in zip(places, places[1:])):
                below += 1
        focused = {desk.title(window) for window in chain
                   if desk.top_level(window).id in {desk.top_level_id(f) for f in foci}}
        print(f"note: {wm}, {name!r}, {what}: {len(samples)} stackings read, "
              f"the keyboard seen on {sorted(focused)}")
        checks.equal(f"{name}: stackings with a window below its opener after {what}", below, 0)
        checks.equal(f"{name}: the keyboard on it after {what}", kept, True)
        if not kept:
            desk.focus(chain[-1])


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
        tiled = arguments.wm in TILING
        if not tiled and WINDOW_MANAGERS.get(arguments.wm, {}).get("answers", True):
            checks.equal("moves and resizes of the main window after its first map", changes,
                         [])
        elif not tiled:
            # A window manager that tells no frame before the window maps (kwin, fluxbox): the
            # first window is sized once it knows it, but its frame stands where it belongs
            # from its first map on.
            frame = desk.top_level(main).id
            places = {after[:2] for window, _, after in changes
                      if window == frame and after[2] > 1 and after[3] > 1}
            checks.equal("places of the main window's frame after its first map",
                         places - {FRAMES[MAIN][:2]}, set())
        if not tiled:
            checks.equal("main window frame", desk.settled_outer_rect(main), FRAMES[MAIN])
        owned = arguments.wm != "none"

        def opened(title, opener, point, chain, then=None):
            desk.wait_uncovered(opener, *point)
            desk.click(opener, *point)
            if then:
                then()
            window = desk.wait_window(title)
            checks.equal(f"{title} frame", desk.settled_outer_rect(window), FRAMES[title])
            if owned:
                check_ownership(desk, checks, chain + [window], arguments.wm)
            return window

        def closed(window):
            desk.close(window)
            desk.wait_closed(window)

        closed(opened(WORK_DIRECTORY, main, BROWSE, [main]))
        # The new condition dialog takes its icons from the working directory.
        desk.click(main, *DIRECTORY_BOX)
        desk.key("ctrl+a")
        desk.type_text(folder)
        desk.click(main, *EVENTS)
        closed(opened(NEW_CONDITION, main, ALL_EVENTS, [main],
                      then=lambda: (poll("the row menu", desk.popups), desk.key("Down", "Return"))))
        chooser = opened(CHOOSER, main, CREATE_OBJECT, [main])
        active = opened(ACTIVE, chooser, ACTIVE_BUTTON, [main, chooser])
        closed(opened(NUMBER, active, SLOT_1, [main, chooser, active]))
        closed(active)

        desk.click(chooser, *BACKGROUND)
        editor = desk.wait_window(MAP_EDITOR)
        if not tiled:
            # Some window managers put a maximised window's borders past the screen's edges.
            x, y, width, height = desk.settled_outer_rect(editor)
            left, top = max(x, 0), max(y, 0)
            checks.equal("map editor frame on the screen",
                         (left, top, min(x + width, SCREEN[0]) - left,
                          min(y + height, SCREEN[1]) - top), (0, 0, SCREEN[0], SCREEN[1]))
        if owned:
            check_ownership(desk, checks, [main, chooser, editor], arguments.wm)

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
