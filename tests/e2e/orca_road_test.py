# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The author's two roads by keyboard alone, with the screen reader Orca listening: the same
tile sheet, counts, cells, strip and frame numbers as the pointer roads (roads_test.py), every
step a key press through the X server, never the pointer nor an accessibility action. Each
step waits for what Orca says of it (the window, the control, the cell, the value) and fails
naming what Orca said instead; each road ends in the file the pointer road writes, to the byte.
A failing run leaves Orca's debug log and a screenshot in its artifacts folder."""

import os
import sys

sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Timeout, parse_test_arguments, poll  # noqa: E402
from desktop_test import ACTIVE, CHOOSER, MAIN, MAP_EDITOR, Checks  # noqa: E402
from orca_reader import ScreenReader  # noqa: E402
from roads_test import (ATTACK, PLACEMENTS, SHEET_COLUMNS, SHEET_ROWS,  # noqa: E402
                        SLOT_NUMBERS, STRIP_FRAMES, TILE, WANTED_FIELD, bmp_file,
                        expected_description, expected_render, file_state,
                        prepare_active, prepare_background)

FILE_DIALOG = "Открыть"
ERROR_BOX = "Pelmora"
NUMBER_DIALOG = "Введите номер кадра"
# The palette shows five columns of fifteen cells and fills downwards.
PALETTE_COLUMNS, PALETTE_ROWS = 5, 15
# What the direction picker says of each direction, by the key that chooses it.
DIRECTIONS = {"Right": (1, "вправо"), "Up": (2, "вверх"), "Left": (3, "влево"),
              "Down": (4, "вниз")}
ANIMATIONS = ["Спокойствие", "Перемещение", "Атака", "Уничтожение"]


class Road:
    """The author's keys, and what Orca says after each."""

    def __init__(self, desk, reader, checks):
        self.desk = desk
        self.reader = reader
        self.checks = checks

    def heard(self, mark, phrases, what):
        """Checks that Orca said the phrases in order after the mark; a step Orca said
        something else for is a failure of the road, which goes on to show the rest."""
        try:
            said = self.reader.expect(mark, phrases, what)
        except Timeout as failure:
            print(f"FAILED: {failure}")
            self.checks.failures.append(what)
            return
        print(f"ok: {what}: {' | '.join(said) if isinstance(said, list) else ''}")

    def press(self, key, heard, what):
        """Presses the key (or several, one after another) and checks that Orca says the
        phrases that follow it, in order."""
        mark = self.reader.mark()
        self.desk.key(*key.split())
        self.heard(mark, heard, what)

    def type_text(self, text):
        """Types the text into the focused box, and waits until Orca has handled every key."""
        before = len(self.reader.released_keys())
        self.desk.type_text(text)
        self.reader.wait_keys(before, len(text))

    def type_over(self, text, what):
        """Types the text into the focused box over what it holds; Orca echoes each digit."""
        mark = self.reader.mark()
        self.desk.key("ctrl+a")
        self.type_text(text)
        self.heard(mark, list(text), what)

    def window(self, key, title, heard=(), exact=False):
        """Presses the key that opens the window; waits for it and for Orca to name it."""
        mark = self.reader.mark()
        self.desk.key(key)
        window = self.desk.wait_window(title, exact)
        self.heard(mark, [title, *heard], f"the window {title!r}")
        return window

    def close(self, key, window, heard, what):
        """Presses the key that closes the window; waits for it to go and for Orca to say
        where the keyboard is then."""
        mark = self.reader.mark()
        self.desk.key(key)
        self.desk.wait_closed(window)
        self.heard(mark, heard, what)

    def choose_file(self, key, path, heard_after):
        """Opens the file dialog with the key, types the file's path into its name box and
        takes it with Return; Orca names the dialog, then the control the keyboard returns to."""
        dialog = self.window(key, FILE_DIALOG, exact=True)
        self.type_text(path)
        mark = self.reader.mark()
        self.desk.accept_file_dialog(dialog)
        self.heard(mark, heard_after, f"back from the file dialog with {path}")

    def broken_file(self, key, path, heard_after, written):
        """Opens a broken file as choose_file does: one error box, which Orca reads with the
        file's name, closed with Return; the files already written stay as they were."""
        dialog = self.window(key, FILE_DIALOG, exact=True)
        self.type_text(path)
        mark = self.reader.mark()
        self.desk.accept_file_dialog(dialog)
        box = self.desk.wait_window(ERROR_BOX, exact=True)
        self.heard(mark, [ERROR_BOX, os.path.basename(path)], "the error box")
        self.checks.equal("error boxes shown",
                          [title for _, title in self.desk.windows() if title == ERROR_BOX],
                          [ERROR_BOX])
        self.close("Return", box, heard_after, "Return closes the error box")
        for written_path, before in written.items():
            self.checks.equal(f"{os.path.basename(written_path)} after {os.path.basename(path)}",
                              file_state(written_path) == before, True)

    def tab_through(self, order, key="Tab"):
        """Tabs along the controls, each named by Orca as the keyboard reaches it: order holds
        what Orca must say for each."""
        for heard in order:
            self.press(key, heard, f"{key} to {heard[0]!r}")

    def split(self, columns, rows, what="the"):
        """From the box "кол-во в ширину": types the counts over both boxes, Tab by Tab, and
        presses "разбить"."""
        self.type_over(str(columns), f"{what} columns typed")
        self.press("Tab", ["кол-во в высоту"], "Tab to the rows")
        self.type_over(str(rows), f"{what} rows typed")
        self.press("Tab", ["разбить"], "Tab to разбить")
        self.desk.key("space")

    def finish(self, main, allow_output):
        # The window manager's close key: the main window is no dialog that Esc closes.
        self.desk.key("alt+F4")
        self.desk.wait_closed(main)
        self.checks.equal("exit status", self.desk.wait_exit(), 0)
        if not allow_output:
            self.checks.equal("terminal output", self.desk.studio_output(), (b"", b""))


def cell_name(fragment):
    return f"фрагмент {fragment}" if fragment else "пусто"


class Grid:
    """A draw grid walked by its keyboard cell, which starts at the top left cell, with what
    Orca must say of the cells on the way."""

    def __init__(self, road, name, columns, contents):
        self.road = road
        self.name = name
        self.columns = columns
        self.contents = contents  # (column, row) -> fragment; a missing cell is empty
        self.at = (0, 0)

    def cell(self, column=None, row=None):
        column, row = (column, row) if column is not None else self.at
        return cell_name(self.contents.get((column, row), 0))

    def place(self):
        return f"столбец {self.at[0] + 1}, строка {self.at[1] + 1}"

    def move_to(self, column, row):
        """Arrow keys to the cell. Each step says the cell reached and its place, along the
        row or to another row alike: a grid is no table whose whole row is read."""
        while self.at != (column, row):
            if self.at[0] != column:
                key, step = ("Right", (1, 0)) if column > self.at[0] else ("Left", (-1, 0))
            else:
                key, step = ("Down", (0, 1)) if row > self.at[1] else ("Up", (0, -1))
            self.at = (self.at[0] + step[0], self.at[1] + step[1])
            self.road.press(key, [self.cell(), self.place()],
                            f"{key} to cell {self.at} of {self.name}")


def background_road(road, folder, arguments):
    desk, checks = road.desk, road.checks
    sheet_path = os.path.join(folder, "sheets", "sheet.png")
    render = os.path.join(folder, "1234567890.bmp")

    main = desk.wait_window(MAIN)
    road.heard(0, [MAIN, "Рабочая директория"], "the main window at start")
    road.window("ctrl+n", CHOOSER)
    editor = road.window("ctrl+1", MAP_EDITOR, ["загрузка"])

    # Page "загрузка": the tab bar, then the palette, the two counts and the two buttons.
    road.tab_through([["фрагменты"], ["кол-во в ширину"], ["кол-во в высоту"], ["разбить"],
                      ["загрузить"]])
    road.choose_file("space", sheet_path, ["загрузить"])
    poll("qwer.bmp beside the sheet",
         lambda: os.path.exists(os.path.join(folder, "sheets", "qwer.bmp")))
    road.tab_through([["разбить"], ["кол-во в высоту"], ["кол-во в ширину"]], key="shift+Tab")
    road.split(SHEET_COLUMNS, SHEET_ROWS)

    # Back to the tab bar and on to the next page; the palette now holds the fragments.
    road.tab_through([["кол-во в высоту"], ["кол-во в ширину"], ["фрагменты"], ["загрузка"]],
                     key="shift+Tab")
    road.press("Right", ["составление"], "Right to the page составление")
    palette = Grid(road, "the palette", PALETTE_COLUMNS,
                   {((f - 1) // PALETTE_ROWS, (f - 1) % PALETTE_ROWS): f
                    for f in range(1, SHEET_COLUMNS * SHEET_ROWS + 1)})
    field = Grid(road, "the field", WANTED_FIELD[0] // TILE, {})
    road.press("Tab", ["фрагменты", palette.cell()], "Tab to the palette")
    road.press("Tab", ["ширина поля"], "Tab to the field's width")
    road.type_over(str(WANTED_FIELD[0]), "the field's width typed")
    road.press("Tab", ["высота поля"], "Tab to the field's height")
    road.type_over(str(WANTED_FIELD[1]), "the field's height typed")
    road.press("Tab", ["определить"], "Tab to определить")
    # Orca says only the key for the press; the field it sizes is heard at its cells below.
    road.press("space", ["space"], "определить pressed")
    road.press("Tab", ["очистить"], "Tab to очистить")
    road.press("Tab", [field.cell()], "Tab to the field")

    # Between the palette and the field lie the page's four other controls.
    between = [["ширина поля"], ["высота поля"], ["определить"], ["очистить"]]
    for fragment, (column, row) in PLACEMENTS:
        road.tab_through(reversed(between), key="shift+Tab")
        road.press("shift+Tab", [palette.cell()], "shift+Tab to the palette")
        palette.move_to((fragment - 1) // PALETTE_ROWS, (fragment - 1) % PALETTE_ROWS)
        road.press("space", [palette.cell()], f"fragment {fragment} picked")
        road.tab_through(between)
        road.press("Tab", [field.cell()], "Tab to the field")
        field.move_to(column, row)
        # As a click: a filled cell is emptied, an empty one gets the picked fragment; Orca
        # says the cell's new content.
        field.contents[(column, row)] = 0 if field.contents.get((column, row)) else fragment
        road.press("space", [field.cell()], f"cell {(column, row)} of the field pressed")

    # Back to the tab bar, six controls back, and on to the page "генератор".
    road.tab_through(reversed(between), key="shift+Tab")
    road.press("shift+Tab", [palette.cell()], "shift+Tab to the palette")
    road.press("shift+Tab", ["составление"], "shift+Tab to the tab bar")
    road.press("Right", ["генератор"], "Right to the page генератор")
    road.tab_through([["название объекта (латиницей)"], ["сгенерировать код"]])
    desk.key("space")
    poll("1234567890.bmp in the studio's folder", lambda: os.path.exists(render))
    with open(render, "rb") as f:
        checks.equal("1234567890.bmp is the pointer road's file to the byte",
                     f.read() == bmp_file(expected_render()), True)

    # A broken sheet, from page "загрузка": back to the tab bar, two pages back, to "загрузить".
    road.tab_through([["название объекта (латиницей)"], ["генератор"]], key="shift+Tab")
    road.press("Left", ["составление"], "Left to the page составление")
    road.press("Left", ["загрузка"], "Left to the page загрузка")
    road.tab_through([["фрагменты"], ["кол-во в ширину"], ["кол-во в высоту"], ["разбить"],
                      ["загрузить"]])
    written = {path: file_state(path) for path in (render, os.path.join(folder, "sheets",
                                                                         "qwer.bmp"))}
    road.broken_file("space", os.path.join(folder, "sheets", "broken.png"), ["загрузить"],
                     written)

    chooser = desk.find(CHOOSER)
    road.close("Escape", editor, [CHOOSER], "Esc closes the map editor")
    road.close("Escape", chooser, [MAIN], "Esc closes the chooser")
    road.finish(main, arguments.allow_output)


def active_road(road, folder, arguments):
    desk, checks = road.desk, road.checks
    strip_path = os.path.join(folder, "strips", "strip.bmp")
    description = os.path.join(folder, "qwer.txt")

    main = desk.wait_window(MAIN)
    road.heard(0, [MAIN, "Рабочая директория"], "the main window at start")
    road.window("ctrl+n", CHOOSER)
    dialog = road.window("ctrl+2", ACTIVE, ["Анимация", ANIMATIONS[0]])

    road.choose_file("ctrl+o", strip_path, ["Анимация"])
    # In reading order: the animation, the directions, the speed, the picker, the frame count
    # beside it, then the six slots below.
    road.tab_through([["Количество направлений"], ["Скорость анимации"],
                      ["Направление", DIRECTIONS["Right"][1]], ["Количество кадров"]])
    road.type_over(str(STRIP_FRAMES), "the frame count typed")

    # Back to the direction picker; Up chooses direction 2.
    road.press("shift+Tab", ["Направление", DIRECTIONS["Right"][1]], "shift+Tab to the picker")
    road.press("Up", [DIRECTIONS["Up"][1]], "Up on the picker")

    road.tab_through([["Скорость анимации"], ["Количество направлений"],
                      ["Анимация", ANIMATIONS[0]]], key="shift+Tab")
    for step in range(ATTACK):
        road.press("Down", [ANIMATIONS[step + 1]], f"Down to {ANIMATIONS[step + 1]!r}")

    road.tab_through([["Количество направлений"], ["Скорость анимации"],
                      ["Направление", DIRECTIONS["Up"][1]], ["Количество кадров"]])
    at = 0
    for slot, typed in SLOT_NUMBERS:
        while at < slot:
            at += 1
            road.press("Tab", [f"ячейка {at}", "пусто"], f"Tab to slot {at}")
        number = road.window("space", NUMBER_DIALOG, exact=True)
        road.type_over(typed, f"frame {typed} typed")
        road.close("Return", number, [f"ячейка {slot}", f"кадр {typed}"],
                   f"Return sets slot {slot}")

    mark = road.reader.mark()
    desk.key("ctrl+s")
    desk.wait_closed(dialog)
    road.heard(mark, [CHOOSER], "back in the chooser after the object is made")
    poll("qwer.txt in the studio's folder", lambda: os.path.exists(description))
    with open(description, "rb") as f:
        seen = f.read()
    expected = expected_description(strip_path, direction=DIRECTIONS["Up"][0],
                                    animation=ATTACK + 1)
    checks.equal("qwer.txt is the pointer road's file to the byte", seen == expected, True)
    if seen != expected:
        print("qwer.txt seen:", seen[:400], "\nexpected:", expected[:400])

    # A broken strip in a new dialog leaves qwer.txt as it was.
    dialog = road.window("ctrl+2", ACTIVE, ["Анимация", ANIMATIONS[0]])
    road.broken_file("ctrl+o", os.path.join(folder, "strips", "broken.bmp"), ["Анимация"],
                     {description: file_state(description)})
    road.close("Escape", dialog, [CHOOSER], "Esc closes the active object dialog")

    chooser = desk.find(CHOOSER)
    road.close("Escape", chooser, [MAIN], "Esc closes the chooser")
    road.finish(main, arguments.allow_output)


ROADS = {"background": (prepare_background, background_road),
         "active": (prepare_active, active_road)}


def run(arguments):
    checks = Checks()
    prepare, road = ROADS[arguments.road]
    with Desktop(arguments.wm if arguments.wm != "none" else None, arguments.artifacts,
                 accessibility=True) as desk:
        # A blind author's session does not force Qt's accessibility on: the studio must
        # offer its windows because a screen reader is running, as Orca announces on the bus.
        desk.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        with ScreenReader(desk, arguments.artifacts) as reader:
            folder = desk.start_studio(arguments.binary, arguments.images, prepare=prepare)
            road(Road(desk, reader, checks), folder, arguments)
            if checks.failures:
                raise AssertionError("; ".join(checks.failures))


def main():
    def own(parser):
        parser.add_argument("--road", choices=sorted(ROADS), required=True)

    run(parse_test_arguments(own))


if __name__ == "__main__":
    main()
