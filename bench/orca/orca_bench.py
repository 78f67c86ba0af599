# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The time from a key to Orca's first word about the cell it reaches, on the largest field
(a 40 x 40 sheet split 20 x 20, the field as large as the window allows): the median and the
largest of 20 keys, arrows, Home, End, PgUp, PgDn, Ctrl+Home and Ctrl+End, after a round
that is not counted. Orca's echo of the key itself is not its answer. Goal: 0.5 s."""

import os
import statistics
import sys
import time

sys.dont_write_bytecode = True
E2E = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e")
sys.path.insert(0, E2E)
from desktop import Desktop, parse_test_arguments  # noqa: E402
from desktop_test import CHOOSER, MAIN, MAP_EDITOR, Checks  # noqa: E402
from orca_field_test import SPLIT, prepare  # noqa: E402
from orca_reader import ScreenReader  # noqa: E402
from orca_road_test import FILE_DIALOG, Road  # noqa: E402

KEYS = ["Right", "Down", "End", "Home", "Next", "Prior", "ctrl+End", "Left", "Up", "ctrl+Home"]
COUNTED = 20


def largest_field(road, folder):
    road.desk.wait_window(MAIN)
    road.window("ctrl+n", CHOOSER)
    road.window("ctrl+1", MAP_EDITOR, ["загрузка"])
    road.tab_through([["фрагменты"], ["кол-во в ширину"], ["кол-во в высоту"], ["разбить"],
                      ["загрузить"]])
    dialog = road.window("space", FILE_DIALOG, exact=True)
    road.type_text(os.path.join(folder, "sheets", "sheet.png"))
    road.close("Return", dialog, ["загрузить"], "back from the file dialog")
    road.tab_through([["разбить"], ["кол-во в высоту"], ["кол-во в ширину"]], key="shift+Tab")
    road.type_over(str(SPLIT), "the columns")
    road.press("Tab", ["кол-во в высоту"], "Tab to the rows")
    road.type_over(str(SPLIT), "the rows")
    road.press("Tab", ["разбить"], "Tab to разбить")
    road.desk.key("space")
    road.press("ctrl+Next", ["составление"], "to the page составление")
    road.tab_through([["фрагменты"], ["ширина поля"]])
    road.type_over("9999", "the width")
    road.press("Tab", ["высота поля"], "Tab to the height")
    road.type_over("9999", "the height")
    road.press("Tab", ["определить"], "Tab to определить")
    road.desk.key("space")
    road.tab_through([["очистить"], ["Поле карты", "столбец 1, строка 1"]])


def answer_delay(road, key):
    """Seconds from the key to Orca's first word other than the key's echo."""
    mark = road.reader.mark()
    sent = time.time()
    road.desk.key(*key.split())
    road.heard(mark, ["столбец"], key)
    time.sleep(0.3)
    answers = [at for words, at in road.reader.spoken_since(mark) if not words.endswith(" ")]
    return answers[0] - sent if answers else None


def main():
    arguments = parse_test_arguments()
    checks = Checks()
    with Desktop("openbox", arguments.artifacts, accessibility=True) as desk:
        desk.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        with ScreenReader(desk, arguments.artifacts) as reader:
            folder = desk.start_studio(arguments.binary, arguments.images, prepare=prepare)
            road = Road(desk, reader, checks)
            largest_field(road, folder)
            for key in KEYS:  # a round to warm up, not counted
                answer_delay(road, key)
            delays = []
            while len(delays) < COUNTED:
                delay = answer_delay(road, KEYS[len(delays) % len(KEYS)])
                if delay is not None:
                    delays.append(delay)
            desk.key("Escape")
    if checks.failures:
        raise SystemExit("the field was not reached: " + "; ".join(checks.failures))
    print(f"key to Orca's first word on the largest field, {COUNTED} keys: median "
          f"{statistics.median(delays) * 1000:.0f} ms, largest {max(delays) * 1000:.0f} ms "
          f"(goal: 500 ms)")


if __name__ == "__main__":
    main()
