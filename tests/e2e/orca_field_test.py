# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A blind author on the largest field, with Orca listening: a 40 x 40 sheet split 20 x 20 gives
fragments of 2 x 2 pixels and a field of over two hundred columns, every cell on screen. Each
key on the field must be answered with the cell alone, its content and its place, never a whole
row, and soon: the time from the key to Orca's first word is printed per key, with a limit
generous enough for a loaded machine (the figure itself is bench/orca's). On the way: the pages
are turned by Ctrl+PgDn, Ctrl+PgUp and Ctrl+Tab from buttons and grids and heard by name, the
palette's cells tell their fragments' colours, and a split into larger cells brings the keyboard
cell into the grid, where what is told and what Space fills is one cell. At the end, the Menu
key and Shift+F10 along the events editor's strip open the row menu only where a press does.
The whole runs beside a process of the user named "orca", which it must leave running. Every step is a key
press through the X server; a failing run leaves Orca's log and a screenshot."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image  # noqa: E402

from desktop import Desktop, Timeout, parse_test_arguments, poll  # noqa: E402
from desktop_test import CHOOSER, MAIN, MAP_EDITOR, Checks  # noqa: E402
from orca_reader import ScreenReader, own_process_space  # noqa: E402
from orca_road_test import Road  # noqa: E402

SHEET = 40
SPLIT = 20  # 2 x 2 pixels a fragment, the smallest the boxes allow
RESPLIT = 4  # 10 x 10 pixels a fragment: the field's cells grow
# Fragments of known colours (numbered along the sheet's rows from 1), each 2 x 2 pixels read
# left to right, top to bottom, and the words the palette must say of them. Every other
# fragment is mid grey.
RED, BLUE, YELLOW, GREEN = (220, 20, 30, 255), (20, 40, 200, 255), (250, 220, 20, 255), \
    (30, 160, 40, 255)
CLEAR = (0, 0, 0, 0)
COLOURED = {
    1: ([RED] * 4, "красный"),
    2: ([BLUE, BLUE, BLUE, YELLOW], "синий и жёлтый"),
    3: ([CLEAR] * 4, "прозрачный"),
    4: ([GREEN, GREEN, CLEAR, CLEAR], "зелёный и прозрачный"),
}
GREY = (128, 128, 128, 255)
# A key on the largest field is to be answered within LIMIT seconds in this test, and the
# median of the keys within MEDIAN_LIMIT: generous, for a machine busy with other work. The
# figure aimed at is 0.5 s, which bench/orca measures on a quiet machine; a whole row read, the
# fault this guards against, is caught by the count of what is said rather than by the time.
LIMIT = 5.0
MEDIAN_LIMIT = 1.0
# The keys timed on the field, and where each takes the keyboard cell from where the one
# before left it: a function of (column, row, last column, last row, page) from 1; None where
# the place is read from what Orca says (the far edges and the pages).
FIELD_KEYS = [
    ("Right", lambda c, r, lc, lr, p: (c + 1, r)),
    ("End", None),
    ("Down", lambda c, r, lc, lr, p: (c, r + 1)),
    ("Home", lambda c, r, lc, lr, p: (1, r)),
    ("Next", None),
    ("Prior", None),
    ("ctrl+End", None),
    ("Up", lambda c, r, lc, lr, p: (c, r - 1)),
    ("Left", lambda c, r, lc, lr, p: (c - 1, r)),
    ("ctrl+Home", lambda c, r, lc, lr, p: (1, 1)),
]


def sheet():
    picture = Image.new("RGBA", (SHEET, SHEET), GREY)
    for fragment, (pixels, _) in COLOURED.items():
        left, top = (fragment - 1) % SPLIT * 2, (fragment - 1) // SPLIT * 2
        for i, colour in enumerate(pixels):
            picture.putpixel((left + i % 2, top + i // 2), colour)
    return picture


def prepare(folder):
    os.makedirs(os.path.join(folder, "sheets"))
    sheet().save(os.path.join(folder, "sheets", "sheet.png"))


def place(column, row):
    return f"столбец {column}, строка {row}"


PLACE = re.compile(r"столбец (\d+), строка (\d+)")


class Field:
    """The timed walk over the field: each key's first word, its delay, what Orca said."""

    def __init__(self, road):
        self.road = road
        self.delays = []

    def timed(self, key, heard, what):
        """Presses the key; checks that Orca says the phrases, and says nothing of any other
        cell (a row read whole would name many), and notes how long the first word took."""
        reader = self.road.reader
        mark = reader.mark()
        sent = time.time()
        self.road.desk.key(*key.split())
        self.road.heard(mark, heard, what)
        # What follows the key settles before the next one, so that its words are its own.
        time.sleep(0.3)
        spoken = reader.spoken_since(mark)
        # The first word of the answer: Orca's echo of the key itself ("page down ") aside.
        answers = [at for words, at in spoken if not words.endswith(" ")]
        if not answers:
            return spoken
        delay = answers[0] - sent
        self.delays.append(delay)
        places = [match.groups() for words, _ in spoken for match in PLACE.finditer(words)]
        print(f"  {key}: first word after {delay:.3f} s, {len(spoken)} utterances: "
              f"{' | '.join(words for words, _ in spoken)[:160]}")
        self.road.checks.equal(f"cells named after {key}", len(set(places)) <= 1, True)
        self.road.checks.equal(f"utterances after {key} at most 3", len(spoken) <= 3, True)
        self.road.checks.equal(f"{key} answered within {LIMIT} s", delay <= LIMIT, True)
        return spoken


def cell_words(fragment):
    if not fragment:
        return "пусто"
    return f"фрагмент {fragment}, {COLOURED[fragment][1]}" if fragment in COLOURED else \
        f"фрагмент {fragment}, серый"


def field_road(road, folder, arguments):
    desk, checks = road.desk, road.checks
    main = desk.wait_window(MAIN)
    road.heard(0, [MAIN], "the main window at start")
    road.window("ctrl+n", CHOOSER)
    editor = road.window("ctrl+1", MAP_EDITOR, ["загрузка"])

    # Page "загрузка": the sheet, split into 2-pixel fragments.
    road.tab_through([["фрагменты"], ["кол-во в ширину"], ["кол-во в высоту"], ["разбить"],
                      ["загрузить"]])
    road.choose_file("space", os.path.join(folder, "sheets", "sheet.png"), ["загрузить"])
    road.tab_through([["разбить"], ["кол-во в высоту"], ["кол-во в ширину"]], key="shift+Tab")
    road.split(SPLIT, SPLIT)

    # The pages by Ctrl+PgDn, Ctrl+PgUp and Ctrl+Tab from a button: each heard by its name.
    road.press("ctrl+Next", ["составление", "page tab"], "Ctrl+PgDn from разбить")
    road.press("ctrl+Prior", ["загрузка", "page tab"], "Ctrl+PgUp from the tab bar")
    road.press("ctrl+Tab", ["составление", "page tab"], "Ctrl+Tab from the tab bar")

    # The palette tells each fragment's colours; Ctrl+PgDn from it turns the page.
    road.press("Tab", ["фрагменты", cell_words(1), place(1, 1)], "Tab to the palette")
    for fragment in range(2, len(COLOURED) + 1):
        road.press("Down", [cell_words(fragment), place(1, fragment)],
                   f"Down to fragment {fragment}")
    road.press("Up", [cell_words(3), place(1, 3)], "Up to fragment 3")
    road.press("Up", [cell_words(2), place(1, 2)], "Up to fragment 2")
    road.press("space", [cell_words(2)], "fragment 2 picked")
    road.press("ctrl+Next", ["генератор", "page tab"], "Ctrl+PgDn from the palette")
    road.press("ctrl+shift+Tab", ["составление", "page tab"], "Ctrl+Shift+Tab back")
    # Moving on from the tab bar into the page names no unnamed stack of pages.
    mark = road.reader.mark()
    road.press("Tab", ["фрагменты"], "Tab from the tab bar into the page")
    checks.equal("the stack of pages unspoken",
                 any("layered pane" in words for words in road.reader.said_since(mark)), False)

    # The largest field: as wide and high as the boxes allow.
    road.press("Tab", ["ширина поля"], "Tab to the field's width")
    road.type_over("9999", "the field's width typed")
    road.press("Tab", ["высота поля"], "Tab to the field's height")
    road.type_over("9999", "the field's height typed")
    road.press("Tab", ["определить"], "Tab to определить")
    desk.key("space")
    road.press("Tab", ["очистить"], "Tab to очистить")
    road.press("Tab", ["Поле карты", "пусто", place(1, 1)], "Tab to the field")

    # The size of the field, from what End and Ctrl+End say.
    field = Field(road)
    column, row, last_column, last_row, page = 1, 1, None, None, None
    for key, step in FIELD_KEYS:
        if key == "End" or key == "ctrl+End":
            spoken = field.timed(key, ["пусто"], f"{key} on the field")
            found = PLACE.findall(" ".join(words for words, _ in spoken or []))
            if not found:
                checks.failures.append(f"no place heard after {key}")
                continue
            last_column = int(found[-1][0])
            if key == "ctrl+End":
                last_row = int(found[-1][1])
            column, row = int(found[-1][0]), int(found[-1][1])
            continue
        if key in ("Next", "Prior"):
            # A page is the rows wholly on screen: the row reached is read from what is said.
            spoken = field.timed(key, ["пусто", f"столбец {column}"], f"{key} on the field")
            found = PLACE.findall(" ".join(words for words, _ in spoken or []))
            if found:
                moved = int(found[-1][1]) - row
                checks.equal(f"{key} moves a page", moved > 0 if key == "Next" else moved < 0,
                             True)
                page = page or abs(moved)
                row = int(found[-1][1])
            continue
        column, row = step(column, row, last_column, last_row, page)
        field.timed(key, ["пусто", place(column, row)], f"{key} on the field")
    print(f"the field: {last_column} columns, {last_row} rows, a page of {page} rows")
    checks.equal("the field has over 200 columns", (last_column or 0) > 200, True)
    # Space fills the cell with the picked fragment, Enter empties it again.
    field.timed("space", [cell_words(2)], "Space on the field")
    field.timed("Return", ["пусто"], "Return on the field")
    # (The keypad's Enter is Orca's own "where am I" key: it never reaches the studio here.)
    if field.delays:
        median = statistics.median(field.delays)
        print(f"FIGURE key to first word on the largest field: median {median:.3f} s, "
              f"max {max(field.delays):.3f} s over {len(field.delays)} keys")
        checks.equal(f"median answer within {MEDIAN_LIMIT} s", median <= MEDIAN_LIMIT, True)

    # Larger cells: the keyboard cell, at the far corner, comes into the grid.
    road.press("ctrl+End", ["пусто", place(last_column, last_row)], "Ctrl+End on the field")
    road.press("ctrl+Prior", ["загрузка", "page tab"], "Ctrl+PgUp from the field")
    road.tab_through([["фрагменты"], ["кол-во в ширину"]])
    road.split(RESPLIT, RESPLIT, "the new")
    road.press("ctrl+Tab", ["составление", "page tab"], "Ctrl+Tab from разбить")
    road.tab_through([["фрагменты"], ["ширина поля"], ["высота поля"], ["определить"],
                      ["очистить"]])
    mark = road.reader.mark()
    road.press("Tab", ["Поле карты", "пусто"], "Tab to the field with larger cells")
    told = PLACE.findall(" ".join(road.reader.said_since(mark)))
    checks.equal("a cell of the grid is told",
                 bool(told) and int(told[-1][0]) < (last_column or 0), True)
    if told:
        at = told[-1]
        road.press("space", ["фрагмент 2"], "Space on the cell told")
        road.press("Left", [place(int(at[0]) - 1, int(at[1]))], "Left from it")
        road.press("Right", ["фрагмент 2", place(int(at[0]), int(at[1]))],
                   "Right back: the cell told is the one filled")

    chooser = desk.find(CHOOSER)
    road.close("Escape", editor, [CHOOSER], "Esc closes the map editor")
    road.close("Escape", chooser, [MAIN], "Esc closes the chooser")
    strip_menus(road)
    road.finish(main, arguments.allow_output)


def strip_menus(road):
    """The events editor's strip: the Menu key and Shift+F10 open the row menu on the row's
    button, where a press opens it, and nothing on a condition icon."""
    desk, checks = road.desk, road.checks
    desk.key("ctrl+3")
    for _ in range(12):
        mark = road.reader.mark()
        desk.key("Tab")
        try:
            road.reader.expect(mark, ["Условия", "Все события"], "Tab to the strip", timeout=3)
            break
        except Timeout:
            continue
    road.press("Right", ["Условия: общие"], "Right to the first icon")
    for key in ("Menu", "shift+F10"):
        shown = {popup.id for popup in desk.popups()}
        desk.key(key)
        time.sleep(1.0)
        checks.equal(f"{key} on an icon opens no menu",
                     [popup for popup in desk.popups() if popup.id not in shown], [])
    road.press("End", ["1"], "End to the row's button")
    for key in ("Menu", "shift+F10"):
        shown = {popup.id for popup in desk.popups()}
        desk.key(key)
        try:
            poll(f"the row menu after {key}",
                 lambda: [popup for popup in desk.popups() if popup.id not in shown], 5)
        except Timeout:
            checks.failures.append(f"{key} on the row's button opened no menu")
        desk.key("Escape")
        poll("the row menu to close", lambda: len(desk.popups()) <= len(shown))


class UsersOrca:
    """A process of the same user named "orca", as the Orca of a blind person running the
    tests is: the tests' Orca must start beside it and leave it running."""

    def __enter__(self):
        self.process = None
        if not own_process_space():
            print("NOTE: without a PID namespace the tests' Orca cannot start beside the "
                  "user's: that part is not checked here")
            return self
        self.folder = tempfile.mkdtemp(prefix="pelmora-users-orca-")
        binary = os.path.join(self.folder, "orca")
        shutil.copy(shutil.which("sleep"), binary)
        self.process = subprocess.Popen([binary, "600"])
        return self

    def running(self):
        return self.process is None or self.process.poll() is None

    def __exit__(self, *error):
        if self.process is None:
            return False
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False


def run(arguments):
    checks = Checks()
    with UsersOrca() as users_orca, \
            Desktop(arguments.wm if arguments.wm != "none" else None, arguments.artifacts,
                    accessibility=True) as desk:
        desk.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        with ScreenReader(desk, arguments.artifacts) as reader:
            folder = desk.start_studio(arguments.binary, arguments.images, prepare=prepare)
            field_road(Road(desk, reader, checks), folder, arguments)
        checks.equal("the user's own Orca still running", users_orca.running(), True)
        if checks.failures:
            raise AssertionError("; ".join(checks.failures))


if __name__ == "__main__":
    run(parse_test_arguments())
