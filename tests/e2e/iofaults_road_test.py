# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real studio on a disk that fails one operation, through the fault shim preloaded into it
(tests/support/faultshim): on each road the first sync of the file the studio writes fails
with EIO, as a disk that lost the data would answer. The save must be refused with one error
box naming the file and telling that the disk did not confirm the write; the earlier file stays
byte for byte, nothing is left beside it, and the same button pressed again saves the file.

- active: "Создание объекта" over an earlier "qwer.txt";
- background: a tile sheet loaded over an earlier "qwer.bmp" beside it.

Every operation of each write failed in turn, for each error, is the table of
tests/iofaults/faulttable_tests.cpp."""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, parse_test_arguments, poll  # noqa: E402
from desktop_test import ACTIVE, ACTIVE_BUTTON, BACKGROUND, MAP_EDITOR, Checks  # noqa: E402
from roads_test import CREATE, LOAD_SHEET, Studio, page_point, tile_sheet  # noqa: E402

EARLIER = b"the earlier file, which must survive\r\n"
UNCONFIRMED = "диск не подтвердил запись (ошибка ввода-вывода на диске)"


def preload(binary, shim):
    libraries = [shim]
    linked = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    asan = re.search(r"libasan\.so\S* => (\S+)", linked)
    if asan:
        libraries.insert(0, asan.group(1))  # a sanitizer's runtime must come first
    return ":".join(libraries)


def failing_first_sync(arguments, folder, report):
    """The studio's environment for a disk that fails the first sync under the folder."""
    return {"LD_PRELOAD": preload(arguments.binary, arguments.shim),
            "PELMORA_FAULT_DIR": folder, "PELMORA_FAULT_OPS": "sync",
            "PELMORA_FAULT_NTH": "1", "PELMORA_FAULT_ERRNO": "EIO",
            "PELMORA_FAULT_REPORT": report}


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def refused_then_saved(studio, report, window, press, target):
    """Presses the button: one box naming the file and the cause; the earlier file stays and
    nothing is left; pressed again, the file is saved."""
    desk, checks = studio.desk, studio.checks
    listing = sorted(os.listdir(os.path.dirname(target)))
    press()
    box = desk.wait_window("Pelmora", exact=True)
    texts = " ".join(desk.accessible_texts("Pelmora"))
    checks.equal("the box names the file", f"«{target}»" in texts or
                 f"«{os.path.basename(target)}»" in texts, True)
    checks.equal("the box says the disk did not confirm the write", UNCONFIRMED in texts,
                 True)
    print("box:", texts)
    with open(report, encoding="utf-8") as f:
        faults = [line for line in f.read().splitlines() if line.startswith("fault ")]
    checks.equal("operations the shim failed", [line.split(" ", 4)[:4] for line in faults],
                 [["fault", "1", "sync", "EIO"]])
    checks.equal("the earlier file after the refusal", read(target), EARLIER)
    checks.equal("files beside it", sorted(os.listdir(os.path.dirname(target))), listing)
    desk.focus(box)
    desk.key("Return")
    desk.wait_closed(box)
    desk.focus(window)
    press()
    poll("the file saved", lambda: read(target) not in (None, EARLIER))
    checks.equal("error boxes after the second press",
                 [t for _, t in desk.windows() if t == "Pelmora"], [])


def active(arguments, checks, report):
    with Desktop(None, arguments.artifacts, accessibility=True) as desk:
        # The shim is told the studio's folder when the studio starts: it is made first.
        folder = tempfile.mkdtemp(prefix="pelmora-e2e-")
        with open(os.path.join(folder, "qwer.txt"), "wb") as f:
            f.write(EARLIER)
        desk.start_studio(arguments.binary, arguments.images, folder=folder,
                          extra_env=failing_first_sync(arguments, folder, report))
        studio = Studio(desk, arguments, checks)
        main, chooser = studio.open_chooser()
        studio.click(chooser, *ACTIVE_BUTTON)
        dialog = desk.wait_window(ACTIVE)
        desk.settled_outer_rect(dialog)
        refused_then_saved(
            studio, report, dialog, lambda: studio.click(dialog, *CREATE),
            os.path.join(folder, "qwer.txt"))
        desk.wait_closed(dialog)
        lines = read(os.path.join(folder, "qwer.txt")).split(b"\r\n")
        checks.equal("lines of qwer.txt saved the second time", len(lines), 99)
        studio.finish([chooser, main])


def background(arguments, checks, report):
    with Desktop(None, arguments.artifacts, accessibility=True) as desk:
        folder = tempfile.mkdtemp(prefix="pelmora-e2e-")
        sheets = os.path.join(folder, "sheets")
        os.makedirs(sheets)
        tile_sheet().save(os.path.join(sheets, "sheet.png"))
        with open(os.path.join(sheets, "qwer.bmp"), "wb") as f:
            f.write(EARLIER)
        desk.start_studio(arguments.binary, arguments.images, folder=folder,
                          extra_env=failing_first_sync(arguments, sheets, report))
        studio = Studio(desk, arguments, checks)
        main, chooser = studio.open_chooser()
        studio.click(chooser, *BACKGROUND)
        editor = desk.wait_window(MAP_EDITOR)
        desk.settled_outer_rect(editor)

        def load():
            studio.click(editor, *page_point(LOAD_SHEET))
            studio.choose_file(os.path.join(sheets, "sheet.png"))

        refused_then_saved(
            studio, report, editor, load, os.path.join(sheets, "qwer.bmp"))
        checks.equal("qwer.bmp saved the second time is a BMP",
                     read(os.path.join(sheets, "qwer.bmp"))[:2], b"BM")
        studio.finish([editor, chooser, main])


def main():
    def own(parser):
        parser.add_argument("--shim", required=True, help="the built fault shim")

    arguments = parse_test_arguments(own)
    checks = Checks()
    for road in (active, background):
        with tempfile.TemporaryDirectory(prefix="pelmora-faults-") as reports:
            road(arguments, checks, os.path.join(reports, "faults.log"))
    if checks.failures:
        raise AssertionError("; ".join(checks.failures))


if __name__ == "__main__":
    main()
