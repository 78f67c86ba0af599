# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The author's two roads through the built studio on a real X server, with or without a window
manager, every step a click or a key press:

- background: a PNG tile sheet made here is loaded, split, a field is sized and filled in the
  map editor, and "сгенерировать код" writes "1234567890.bmp", which is compared pixel by pixel
  with the picture worked out here; then a broken PNG gives one error box naming it and leaves
  both written pictures as they were;
- active: a BMP strip made here is loaded into the active object dialog, its frame count set,
  a direction and an animation picked, three slots given frame numbers, and "Создание объекта"
  writes "qwer.txt", which is compared byte for byte with the file worked out here; then a
  broken BMP gives one error box naming it and leaves "qwer.txt" as it was.

Pictures are written and read back by PIL, never by the studio's code."""

import os
import struct
import sys

sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import SCREEN, Desktop, parse_test_arguments, poll  # noqa: E402
from desktop_test import (ACTIVE, ACTIVE_BUTTON, BACKGROUND, CHOOSER,  # noqa: E402
                          CREATE_OBJECT, MAIN, MAP_EDITOR, Checks, broken_png)
from PIL import Image  # noqa: E402

PINK = (255, 245, 255)
BLACK = (0, 0, 0)

# -- the map editor, in its client area -------------------------------------------------------
# The pages of the tab widget start at PAGE (measured on a screenshot: a 22 pixel tab row and
# the pane's 2 pixel frame); controls on a page are placed from there.
PAGE = (2, 24)
TABS = {"загрузка": (30, 12), "составление": (110, 12), "генератор": (205, 12)}
COLUMNS_BOX = (0 + 28, 360 + 11)        # page "загрузка": SpinEdit1
ROWS_BOX = (0 + 28, 400 + 11)           # SpinEdit2
SPLIT = (0 + 28, 424 + 12)              # "разбить"
LOAD_SHEET = (0 + 37, 456 + 12)         # "загрузить"
WIDTH_BOX = (8 + 28, 376 + 11)          # page "составление": SpinEdit3
HEIGHT_BOX = (8 + 28, 416 + 11)         # SpinEdit4
DETERMINE = (8 + 37, 440 + 8)           # "определить"
PALETTE = (0 + 8, 0 + 16)               # DrawGrid3 in GroupBox2: 15 x 15 cells, 1 pixel lines
FIELD = (110, 0)                        # DrawGrid2: cells of one fragment, 1 pixel lines
GENERATE = (128 + 60, 104 + 24)         # page "генератор": "сгенерировать код"

# The tile sheet: 4 x 4 fragments of 16 x 16 pixels, every pixel telling its fragment and its
# place in it, so a shifted, flipped or stretched copy shows.
TILE = 16
SHEET_COLUMNS = SHEET_ROWS = 4
WANTED_FIELD = (80, 48)  # five columns and three rows of fragments
# (fragment picked in the palette, field cell (column, row) clicked); the last two pairs place
# fragment 11 and then remove it again with another fragment picked.
PLACEMENTS = [(6, (0, 0)), (16, (4, 2)), (1, (2, 1)), (11, (1, 2)), (3, (1, 2))]

# -- the active object dialog, in its client area ---------------------------------------------
LOAD_STRIP = (8 + 8 + 64, 168 + 16 + 12)      # GroupBox6: "загрузить изображение"
FRAME_COUNT = (8 + 304 + 24, 168 + 16 + 11)   # GroupBox6: seQuanCadre
COURSE = (176 + 0, 16 + 8)                    # GroupBox3: imCourse, 137 x 137
ANIMATION = (8 + 8 + 72, 16 + 16 + 10)        # GroupBox1: cbAnimation
SLOTS = [(24 + x, 288 + 16) for x in (8, 80, 144, 208, 272, 336)]  # GroupBox5: 57 x 57 each
SLOT_SIZE = 57
CREATE = (128 + 60, 400 + 16)                 # "Создание объекта"
NUMBER_DIALOG = "Введите номер кадра"
NUMBER_YES = (120 + 44, 16 + 16)              # "Да"

# The resolution the studio writes into every BMP: 96 dpi in pixels a metre.
PELS_PER_METRE = 3780

# What a screen reader hears in the active object dialog and the frame number dialog, in the
# order of their trees: each control by the caption shown for it (the label beside the box,
# the group box around a lone control), each group box caption once, from its box. Labels,
# nameless fillers and the combo box's list of items are left out.
HEARD_ACTIVE = [
    ("push button", "Создание объекта"),
    ("panel", "Анимация"), ("combo box", "Анимация"),
    ("panel", "Количество направлений"), ("radio button", "4"),
    ("panel", "Скорость анимации"), ("text", "Скорость анимации"),
    ("panel", "Направление"), ("graphic", "Направление"),
    ("panel", "Анимационная последовательность"),
    *[("push button", f"ячейка {slot}") for slot in range(1, 7)],
    ("panel", "Исходные данные"), ("push button", "загрузить изображение"),
    ("text", "Количество кадров"), ("graphic", "Исходное изображение"),
]
HEARD_NUMBER = [("text", "Номер кадра"), ("push button", "Да")]

STRIP_FRAMES, STRIP_FRAME_WIDTH, STRIP_HEIGHT = 6, 10, 20
UP = (68, 20)                  # on the picker: direction 2
ATTACK = 2                     # "Атака": two steps down the animation list
# (slot, typed frame number); the last lies beyond the strip and is stored all the same.
SLOT_NUMBERS = [(1, "3"), (4, "1"), (6, "12")]


def sheet_pixel(x, y):
    column, row = x // TILE, y // TILE
    fragment = row * SHEET_COLUMNS + column + 1
    return (column * 64 + (x % TILE) * 4, row * 64 + (y % TILE) * 4, 50 + fragment * 12)


def tile_sheet():
    sheet = Image.new("RGB", (TILE * SHEET_COLUMNS, TILE * SHEET_ROWS))
    sheet.putdata([sheet_pixel(x, y) for y in range(sheet.height) for x in range(sheet.width)])
    return sheet


def expected_render():
    """The field rendered: pale pink with a black line along the left and top edges, each
    placed fragment copied at its cell's place, removed ones leaving the pink."""
    picture = Image.new("RGB", WANTED_FIELD, PINK)
    for x in range(picture.width):
        picture.putpixel((x, 0), BLACK)
    for y in range(picture.height):
        picture.putpixel((0, y), BLACK)
    field = {}
    for fragment, cell in PLACEMENTS:
        field[cell] = 0 if field.get(cell) else fragment
    sheet = tile_sheet()
    for (column, row), fragment in field.items():
        if not fragment:
            continue
        left = (fragment - 1) % SHEET_COLUMNS * TILE
        top = (fragment - 1) // SHEET_COLUMNS * TILE
        picture.paste(sheet.crop((left, top, left + TILE, top + TILE)),
                      (column * TILE, row * TILE))
    return picture


def bmp_file(picture):
    """The bytes of a 24-bit BMP of the picture as the studio writes one: the file and info
    headers, then the rows from the bottom up, each padded to four bytes. The resolution the
    header gives is the studio's fixed 96 dpi, not the screen's."""
    width, height = picture.size
    row = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            r, g, b = picture.getpixel((x, y))
            line += bytes((b, g, r))
        pixels += line + bytes(row - len(line))
    per_metre = PELS_PER_METRE
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), per_metre,
                       per_metre, 0, 0)
    return header + info + bytes(pixels)


def strip_colour(frame):
    return (30 + 35 * frame, 200 - 25 * frame, 90 + 20 * frame)


def sprite_strip():
    strip = Image.new("RGB", (STRIP_FRAMES * STRIP_FRAME_WIDTH, STRIP_HEIGHT))
    for frame in range(STRIP_FRAMES):
        strip.paste(strip_colour(frame), (frame * STRIP_FRAME_WIDTH, 0,
                                          (frame + 1) * STRIP_FRAME_WIDTH, STRIP_HEIGHT))
    return strip


def expected_description(strip_path, direction, animation):
    """qwer.txt: the strip's path, "active", then the 96 frame numbers slot by slot, direction
    by direction, animation by animation; CR LF after every line."""
    entries = ["0"] * 96
    for slot, typed in SLOT_NUMBERS:
        entries[16 * (slot - 1) + 4 * (direction - 1) + (animation - 1)] = typed
    lines = [os.fsencode(strip_path), b"active"] + [entry.encode() for entry in entries]
    return b"".join(line + b"\r\n" for line in lines)


def broken_bmp():
    """An 8 x 8 24-bit BMP whose pixel data stops after two of its eight rows."""
    row = 8 * 3
    header = struct.pack("<2sIHHI", b"BM", 54 + row * 8, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 8, 8, 1, 24, 0, row * 8, 2835, 2835, 0, 0)
    return header + info + b"\x40" * (row * 2)


def file_state(path):
    """The bytes of a file and the identity of the copy on the disk, to tell it was not
    written again."""
    info = os.stat(path)
    with open(path, "rb") as f:
        return f.read(), info.st_ino, info.st_mtime_ns


def page_point(point):
    return (PAGE[0] + point[0], PAGE[1] + point[1])


def grid_point(grid, column, row, cell):
    """The middle of a cell of a draw grid whose cells are `cell` pixels with 1 pixel lines."""
    return page_point((grid[0] + column * (cell + 1) + cell // 2,
                       grid[1] + row * (cell + 1) + cell // 2))


class Studio:
    """The studio on the desktop, and the author's moves in it."""

    def __init__(self, desk, arguments, checks):
        self.desk = desk
        self.arguments = arguments
        self.checks = checks

    def click(self, window, x, y):
        # A window manager moves the keyboard and takes down a closed window's frame in its
        # own time: each click waits for it before and after.
        self.desk.wm_sync()
        self.desk.wait_uncovered(window, x, y)
        self.desk.click(window, x, y)
        self.desk.wm_sync()

    def box_texts(self, window):
        return [text for role, _, text in self.desk.accessible_objects(self.desk.title(window))
                if role == "text"]

    def check_heard(self, title, expected):
        """What a screen reader reads in the window, through AT-SPI: the controls and group
        boxes by name, and no caption twice through a nameless part of the window."""
        objects = self.desk.accessible_objects(title)[1:]  # the window itself first
        heard = [(role, name) for role, name, _ in objects
                 if role not in ("label", "filler", "list", "list item") and name]
        if expected is not None:
            self.checks.equal(f"controls heard in {title!r}", heard, expected)
        else:
            self.checks.equal(f"nameless controls in {title!r}",
                              [role for role, name, _ in objects if not name and role in (
                                  "push button", "text", "combo box", "radio button",
                                  "graphic", "table", "table cell", "menu item")], [])
        self.checks.equal(f"named fillers in {title!r}",
                          [name for role, name, _ in objects if role == "filler" and name], [])

    def check_spoken_parts(self, title):
        """What Qt's AT-SPI bridge carries, as a screen reader reads it: the chosen animation as
        the combo box's text, the picker's direction as its text with one action per direction,
        a slot's frame as its description, and each group box the label of its control (not
        labelled by it)."""
        self.desk.accessible_objects(title)  # opens the accessibility bus
        bus = self.desk._a11y

        def nodes():
            root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
            pending, found = [root], []
            while pending:
                node = pending.pop(0)
                obj = bus.get_object(*node, introspect=False)
                name = str(obj.Get("org.a11y.atspi.Accessible", "Name",
                                   dbus_interface="org.freedesktop.DBus.Properties"))
                role = str(obj.GetRoleName(dbus_interface="org.a11y.atspi.Accessible"))
                found.append((role, name, node, obj))
                pending.extend((str(n), str(p)) for n, p in
                               obj.GetChildren(dbus_interface="org.a11y.atspi.Accessible"))
            return found

        def one(role, name):
            return next(obj for r, n, _, obj in nodes() if r == role and n == name)

        def text(obj):
            return str(obj.GetText(0, -1, dbus_interface="org.a11y.atspi.Text"))

        combo = one("combo box", "Анимация")
        self.checks.equal("the animation box's text", text(combo), "Атака")
        picker = one("graphic", "Направление")
        self.checks.equal("the picker's text", text(picker), "вверх")
        actions = [str(picker.GetName(i, dbus_interface="org.a11y.atspi.Action"))
                   for i in range(int(picker.Get("org.a11y.atspi.Action", "NActions",
                                                 dbus_interface="org.freedesktop.DBus."
                                                                "Properties")))]
        self.checks.equal("the picker's directions among its actions",
                          [a for a in actions if a in ("вправо", "вверх", "влево", "вниз")],
                          ["вправо", "вверх", "влево", "вниз"])
        slot = one("push button", "ячейка 1")
        self.checks.equal("slot 1's description", str(slot.Get(
            "org.a11y.atspi.Accessible", "Description",
            dbus_interface="org.freedesktop.DBus.Properties")), "кадр 3")
        box = one("panel", "Анимация")
        relations = {int(kind): len(targets) for kind, targets in
                     box.GetRelationSet(dbus_interface="org.a11y.atspi.Accessible")}
        label_for, labelled_by = 1, 2  # AT-SPI's relation types
        self.checks.equal("the group box labels its box", relations.get(label_for, 0), 1)
        self.checks.equal("the group box is labelled by nothing", relations.get(labelled_by, 0),
                          0)

    def set_box(self, window, point, text):
        """Types the text over what the entry box at the point holds, and sees it there, as a
        screen reader would read it: one box of the window changed, and it holds the text."""
        before = self.box_texts(window)

        def typed():
            after = self.box_texts(window)
            changed = [i for i, (old, new) in enumerate(zip(before, after)) if old != new]
            return len(after) == len(before) and len(changed) == 1 and after[changed[0]] == text

        for _ in range(3):
            self.click(window, *point)
            self.desk.focus(window)
            self.desk.key("ctrl+a")
            self.desk.type_text(text)
            try:
                poll(f"{text!r} in the box", typed, timeout=5)
                return
            except AssertionError:
                # Keys pressed just as a window takes the keyboard may go astray on a busy
                # machine; the author would look and type again.
                print(f"note: {text!r} did not reach the box at {point}, typed again")
        self.checks.equal(f"text of the box at {point}", self.box_texts(window), text)

    def choose_file(self, path):
        """Types the path into Qt's file dialog, looks that its name box holds it, and opens it
        with Return."""
        dialog = self.desk.wait_window("Открыть", exact=True)
        for _ in range(3):
            self.desk.focus(dialog)
            self.desk.key("ctrl+a")
            self.desk.type_text(path)
            try:
                poll(f"{path!r} in the file dialog's name box",
                     lambda: path in self.box_texts(dialog), timeout=5)
                break
            except AssertionError:
                print(f"note: {path!r} did not reach the file dialog's name box, typed again")
        self.desk.accept_file_dialog(dialog)

    def error_box_for(self, window, button, path):
        """Opens a broken file through the window's load button: one error box, naming the
        file, closed with Return; no second one follows."""
        self.click(window, *button)
        self.choose_file(path)
        box = self.desk.wait_window("Pelmora", exact=True)
        boxes = [title for _, title in self.desk.windows() if title == "Pelmora"]
        self.checks.equal("error boxes shown", len(boxes), 1)
        texts = self.desk.accessible_texts("Pelmora")
        self.checks.equal(f"the error box names {os.path.basename(path)}",
                          any(path in text for text in texts), True)
        self.desk.focus(box)
        self.desk.key("Return")
        self.desk.wait_closed(box)
        # The load button opens its dialog again only once the studio is past the failed
        # load, so any further box would be up by then.
        self.desk.focus(window)
        self.click(window, *button)
        dialog = self.desk.wait_window("Открыть", exact=True)
        boxes = [title for _, title in self.desk.windows() if title == "Pelmora"]
        self.checks.equal("error boxes after the first was closed", len(boxes), 0)
        self.desk.focus(dialog)
        self.desk.key("Escape")
        self.desk.wait_closed(dialog)

    def open_chooser(self):
        main = self.desk.wait_window(MAIN)
        self.desk.settled_outer_rect(main)
        self.check_heard(MAIN, None)
        self.click(main, *CREATE_OBJECT)
        chooser = self.desk.wait_window(CHOOSER)
        self.desk.settled_outer_rect(chooser)
        return main, chooser

    def finish(self, windows):
        for window in windows:
            self.desk.close(window)
            self.desk.wait_closed(window)
        self.checks.equal("exit status", self.desk.wait_exit(), 0)
        if not self.arguments.allow_output:
            self.checks.equal("terminal output", self.desk.studio_output(), (b"", b""))


def background_road(studio, folder):
    desk, checks = studio.desk, studio.checks
    sheets = os.path.join(folder, "sheets")
    sheet_path = os.path.join(sheets, "sheet.png")
    sheet_copy = os.path.join(sheets, "qwer.bmp")
    render = os.path.join(folder, "1234567890.bmp")

    main, chooser = studio.open_chooser()
    # The desktop's scale reaches the studio: its windows are drawn that much larger.
    checks.equal("the chooser's width on the screen", desk.outer_rect(chooser)[2],
                 round(272 * desk.scale))
    studio.click(chooser, *BACKGROUND)
    editor = desk.wait_window(MAP_EDITOR)
    # The whole screen; on a scaled one it is sized in whole scaled pixels, so it may reach
    # past the screen's edge by less than one of them.
    x, y, width, height = desk.settled_outer_rect(editor)
    checks.equal("map editor covers the screen",
                 (x, y) == (0, 0) and all(0 <= size - screen < desk.scale for size, screen
                                          in zip((width, height), SCREEN)), True)

    studio.click(editor, *page_point(LOAD_SHEET))
    studio.choose_file(sheet_path)
    poll("qwer.bmp beside the sheet", lambda: os.path.exists(sheet_copy))
    with Image.open(sheet_copy) as copy:
        checks.equal("qwer.bmp holds the sheet's pixels",
                     list(copy.convert("RGB").getdata()) == list(tile_sheet().getdata()), True)

    desk.focus(editor)
    studio.set_box(editor, page_point(COLUMNS_BOX), str(SHEET_COLUMNS))
    studio.set_box(editor, page_point(ROWS_BOX), str(SHEET_ROWS))
    studio.click(editor, *page_point(SPLIT))

    studio.click(editor, *TABS["составление"])
    studio.set_box(editor, page_point(WIDTH_BOX), str(WANTED_FIELD[0]))
    studio.set_box(editor, page_point(HEIGHT_BOX), str(WANTED_FIELD[1]))
    studio.click(editor, *page_point(DETERMINE))
    for fragment, (column, row) in PLACEMENTS:
        # The palette fills downwards, fifteen cells to a column.
        studio.click(editor, *grid_point(PALETTE, (fragment - 1) // 15, (fragment - 1) % 15, 15))
        studio.click(editor, *grid_point(FIELD, column, row, TILE))

    studio.click(editor, *TABS["генератор"])
    studio.click(editor, *page_point(GENERATE))
    poll("1234567890.bmp in the studio's folder", lambda: os.path.exists(render))
    with Image.open(render) as picture:
        seen = picture.convert("RGB")
    expected = expected_render()
    # Made in the field's pixels, not the screen's: the same bytes at any scale.
    with open(render, "rb") as f:
        checks.equal("1234567890.bmp is the expected file to the byte",
                     f.read() == bmp_file(expected), True)
    checks.equal("rendered picture size", seen.size, expected.size)
    if seen.size == expected.size:
        wrong = [(x, y) for y in range(seen.height) for x in range(seen.width)
                 if seen.getpixel((x, y)) != expected.getpixel((x, y))]
        checks.equal("rendered pixels that differ from the expected picture", len(wrong), 0)
        if wrong and studio.arguments.artifacts:
            x, y = wrong[0]
            print(f"first wrong pixel at {(x, y)}: {seen.getpixel((x, y))}, "
                  f"expected {expected.getpixel((x, y))}")
            seen.save(os.path.join(studio.arguments.artifacts, "render.png"))
            expected.save(os.path.join(studio.arguments.artifacts, "expected.png"))

    written = {path: file_state(path) for path in (sheet_copy, render)}
    studio.click(editor, *TABS["загрузка"])
    studio.error_box_for(editor, page_point(LOAD_SHEET), os.path.join(sheets, "broken.png"))
    for path, before in written.items():
        checks.equal(f"{os.path.basename(path)} after the broken PNG",
                     file_state(path) == before, True)

    studio.finish([editor, chooser, main])


def prepare_background(folder):
    sheets = os.path.join(folder, "sheets")
    os.makedirs(sheets)
    tile_sheet().save(os.path.join(sheets, "sheet.png"))
    with open(os.path.join(sheets, "broken.png"), "wb") as f:
        f.write(broken_png())


def active_road(studio, folder):
    desk, checks = studio.desk, studio.checks
    strip_path = os.path.join(folder, "strips", "strip.bmp")
    description = os.path.join(folder, "qwer.txt")

    main, chooser = studio.open_chooser()
    studio.click(chooser, *ACTIVE_BUTTON)
    dialog = desk.wait_window(ACTIVE)
    desk.settled_outer_rect(dialog)
    studio.check_heard(ACTIVE, HEARD_ACTIVE)

    studio.click(dialog, *LOAD_STRIP)
    studio.choose_file(strip_path)
    desk.focus(dialog)
    studio.set_box(dialog, FRAME_COUNT, str(STRIP_FRAMES))
    studio.click(dialog, COURSE[0] + UP[0], COURSE[1] + UP[1])

    # A window manager may keep popups of its own on the screen: the list is the new one.
    shown = {popup.id for popup in desk.popups()}
    studio.click(dialog, *ANIMATION)
    listed = poll("the animation list to open",
                  lambda: [popup for popup in desk.popups() if popup.id not in shown])[0]
    desk.key(*["Down"] * ATTACK, "Return")
    poll("the animation list to close", lambda: not desk.is_shown(listed))

    for slot, typed in SLOT_NUMBERS:
        studio.click(dialog, SLOTS[slot - 1][0] + SLOT_SIZE // 2,
                     SLOTS[slot - 1][1] + SLOT_SIZE // 2)
        number = desk.wait_window(NUMBER_DIALOG, exact=True)
        if slot == SLOT_NUMBERS[0][0]:
            studio.check_heard(NUMBER_DIALOG, HEARD_NUMBER)
        desk.focus(number)
        desk.key("ctrl+a")
        desk.type_text(typed)
        studio.click(number, *NUMBER_YES)
        desk.wait_closed(number)
        desk.focus(dialog)

    # Slot 1 shows frame 3 of six, stretched over the whole slot: one colour throughout.
    frame = int(dict(SLOT_NUMBERS)[1]) - 1
    try:
        poll("slot 1 to show frame 3", lambda: set(desk.grab(dialog, *SLOTS[0], SLOT_SIZE,
                                                             SLOT_SIZE).getdata())
             == {strip_colour(frame)}, timeout=10)
        checks.equal("slot 1 shows frame 3", True, True)
    except AssertionError:
        colours = sorted(set(desk.grab(dialog, *SLOTS[0], SLOT_SIZE, SLOT_SIZE).getdata()))
        checks.equal("colours of slot 1", colours, [strip_colour(frame)])
        if studio.arguments.artifacts:
            desk.screenshot(os.path.join(studio.arguments.artifacts, "slots.png"))

    studio.check_spoken_parts(ACTIVE)
    studio.click(dialog, *CREATE)
    desk.wait_closed(dialog)
    poll("qwer.txt in the studio's folder", lambda: os.path.exists(description))
    with open(description, "rb") as f:
        seen = f.read()
    expected = expected_description(strip_path, direction=2, animation=ATTACK + 1)
    checks.equal("qwer.txt as expected", seen == expected, True)
    if seen != expected:
        print("qwer.txt seen:", seen[:400], "\nexpected:", expected[:400])

    before = file_state(description)
    studio.click(chooser, *ACTIVE_BUTTON)
    dialog = desk.wait_window(ACTIVE)
    desk.settled_outer_rect(dialog)
    studio.error_box_for(dialog, LOAD_STRIP, os.path.join(folder, "strips", "broken.bmp"))
    desk.close(dialog)
    desk.wait_closed(dialog)
    checks.equal("qwer.txt after the broken BMP", file_state(description) == before, True)

    studio.finish([chooser, main])


def prepare_active(folder):
    strips = os.path.join(folder, "strips")
    os.makedirs(strips)
    sprite_strip().save(os.path.join(strips, "strip.bmp"))
    with open(os.path.join(strips, "broken.bmp"), "wb") as f:
        f.write(broken_bmp())


ROADS = {"background": (prepare_background, background_road),
         "active": (prepare_active, active_road)}


def run(arguments):
    checks = Checks()
    prepare, road = ROADS[arguments.road]
    with Desktop(arguments.wm if arguments.wm != "none" else None, arguments.artifacts,
                 accessibility=True, scale=arguments.scale) as desk:
        if arguments.own_folder:
            folder = desk.start_own_folder(arguments.binary, prepare=prepare)
        else:
            folder = desk.start_studio(arguments.binary, arguments.images, prepare=prepare)
        road(Studio(desk, arguments, checks), folder)
        if checks.failures:
            raise AssertionError("; ".join(checks.failures))


def main():
    def own(parser):
        parser.add_argument("--road", choices=sorted(ROADS), required=True)
        parser.add_argument("--scale", type=float, default=1.0,
                            help="the desktop's scale, given to the studio as Xft.dpi")

    run(parse_test_arguments(own))


if __name__ == "__main__":
    main()
