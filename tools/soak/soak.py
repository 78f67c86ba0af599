#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A random-input soak of the real `pelmora` binary: real X events (clicks, double clicks, drags
and wheel turns on the controls a screen reader lists and at random points, keys, typed strings,
the studio's shortcuts, the window manager's close box) sent to the studio on Xvfb with openbox,
the studio confined to a fresh folder as a user of its own. After every event the studio must
answer an accessibility query within two seconds; it must print nothing, stay within its memory
allowance, show only error boxes that name a file (or value) and a cause, write whole files,
leave nothing outside its folder and end with status 0 when its main window is closed.

Now and then, the more often the fewer events are left for the windows not yet given input, the
next event is a step of the author's road to one of them instead (tools/soak/roads.py), so that
a short run reaches every window, the events editor's menus and the new condition dialog too.

A run is a chain of sessions, each a fresh studio started from a seed of its own derived from
the run's seed; every session's events are recorded in a log that `--replay LOG` plays again.
A fault (crash, sanitizer report, hang, output, bad file, bad error box, memory, a file outside
the folder) is written with its replay log and stack into the faults file, and the run goes on
with the next session."""

import argparse
import ast
import collections
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import inputs  # noqa: E402
import iofaults  # noqa: E402
import roads  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.ext import xtest  # noqa: E402
import world  # noqa: E402
from screenreader import ACTIVE, EDITABLE, SELECTED, NoAnswer, ScreenReader  # noqa: E402

MAIN_PREFIX = "Pelmora - "
ERROR_BOX = "Pelmora"
FILE_DIALOG = "Открыть"
CHOOSER = "Выберите тип создаваемого объекта"
MAP_EDITOR = "Harvelt - Редактор карт"
ACTIVE_DIALOG = "Создание активного объекта"
NUMBER_DIALOG = "Введите номер кадра"
NEW_CONDITION = "Новое событие"
WORK_DIRECTORY = "Выбор директории"
MAIN_TITLES = {"Pelmora - Редактор сценария": "main window: scenario editor",
               "Pelmora - Редактор уровня": "main window: level editor",
               "Pelmora - Редактор событий": "main window: events editor"}
WINDOW_TITLES = {CHOOSER: "object type chooser", ACTIVE_DIALOG: "active object dialog",
                 NUMBER_DIALOG: "frame number dialog", NEW_CONDITION: "new condition dialog",
                 WORK_DIRECTORY: "working directory dialog", FILE_DIALOG: "file dialog",
                 ERROR_BOX: "error box",
                 "Сравнение с глобальным значением": "value dialog: comparison",
                 "fmTimerSetup": "value dialog: timer"}
MAP_PAGES = ("загрузка", "составление", "генератор")
# A control only its page shows: a hidden page's controls are not showing.
PAGE_CONTROLS = ("разбить", "определить", "сгенерировать код")
# Every window the soak should reach over a run, in the order an author meets them: a window is
# reached when it is given input (a key while it has the keyboard, a pointer event on it), not
# when it merely shows; a run that never reaches one of them fails.
EXPECTED = (list(MAIN_TITLES.values()) + ["object type chooser"]
            + [f"map editor: {page}" for page in MAP_PAGES]
            + ["active object dialog", "frame number dialog", "events editor row menu",
               "new condition dialog", "condition category menu", "working directory dialog",
               "file dialog", "error box", "value dialog: comparison", "value dialog: timer"])
# The value dialogs exist hidden: nothing in the studio shows them.
UNREACHABLE = {"value dialog: comparison", "value dialog: timer"}

# Error boxes about arithmetic carry no file: the platform's own words for a division by zero
# or an overflow, as the studio's behaviour asks.
ARITHMETIC = ("Деление на ноль", "Переполнение")

DECODER_CHATTER = re.compile(r"^libpng (warning|error): ")

# The studio's menus have four items at most, 20 pixels each; Qt's context menus of a text box
# (seven items and two separators) and of the file dialog's list (four and two) are taller.
STUDIO_MENU_HEIGHT = 90

# Resident memory a window may keep once closed, in kilobytes.
PER_MAP_EDITOR_KB = 1229
PER_NEW_CONDITION_KB = 103

# Controls that open the studio's windows or do its work, pressed more often than the rest.
DOORS = {"создать объект", "Обзор", "РСц", "РУ", "РСо", "фоновый", "активный", "загрузить",
         "разбить", "определить", "сгенерировать код", "загрузить изображение",
         "Создание объекта", "Количество кадров", "1", "составление", "генератор"}
ROLE_WEIGHTS = {"push button": 6, "toggle button": 4, "page tab": 5, "radio button": 3,
                "check box": 3, "combo box": 4, "text": 5, "spin button": 5, "table": 6,
                "graphic": 4, "canvas": 6, "list": 3, "list item": 3, "menu item": 5,
                "tree": 3, "tree item": 3, "tree table": 3, "page tab list": 2, "scroll bar": 2,
                "slider": 2, "frame": 1, "dialog": 1, "panel": 1, "filler": 0.5, "label": 0.5}


def is_sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def sanitizer_env(repo):
    """The sanitizers' settings of scripts/test.sh, with leaks checked at exit (the soak ends
    every studio by its main window) and a bounded quarantine, so resident memory tells leaks
    from freed blocks held back."""
    return {
        "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1:handle_abort=1:quarantine_size_mb=32:"
                        "allocator_release_to_os_interval_ms=500",
        "LSAN_OPTIONS": f"suppressions={repo}/tests/lsan.supp:print_suppressions=0",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    }


# -- the replay log -----------------------------------------------------------------------------

LOG_HEADER = ("# SPDX-FileCopyrightText: 2026 The Pelmora developers\n#\n"
              "# SPDX-License-Identifier: GPL-3.0-or-later\n")


def write_log(path, seed, events, note=None):
    with open(path, "w", encoding="utf-8") as f:
        f.write(LOG_HEADER)
        if note:
            for line in note.splitlines():
                f.write(f"# {line}\n")
        f.write(json.dumps({"seed": seed}, ensure_ascii=False) + "\n")
        for event in events:
            f.write(json.dumps(event, ensure_ascii=False) + "\n")


def read_log(path):
    seed, events = None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            record = json.loads(line)
            if "do" in record:
                events.append(record)
            else:
                seed = record.get("seed")
    return seed, events


# -- a fault ------------------------------------------------------------------------------------

class Fault:
    def __init__(self, kind, summary, detail="", event_index=None):
        self.kind, self.summary, self.detail = kind, summary, detail
        self.event_index = event_index
        self.replay = None
        self.seed = None

    def signature(self):
        """What makes two faults the same: the kind and the studio's own frames of the stack,
        or the words without paths and numbers."""
        frames = re.findall(r"in (\S+) (/work/\S+|\S*/(?:toolkit|shell|mapeditor|activeobject|"
                            r"events|frames|studio)/\S+)", self.detail)
        if frames:
            return self.kind + ":" + "|".join(f for f, _ in frames[:3])
        words = re.sub(r"«[^»]*»|/\S+|\d+", "_", self.summary)
        return self.kind + ":" + words


class HarnessFault(Exception):
    """The soak itself cannot go on as it should (an X tool failed, AT-SPI shows none of the
    studio's windows): a fault of the harness, which stops the run, since whatever it would
    report after this would not be the studio's."""


# -- the soak -----------------------------------------------------------------------------------

class Soak:
    def __init__(self, arguments):
        self.arguments = arguments
        self.repo = world.REPO
        self.sanitized = is_sanitized(arguments.binary)
        self.env = sanitizer_env(self.repo) if self.sanitized else {}
        allowance = arguments.rss_allowance_mb
        if allowance is None:
            # Measured: a Release studio starts at about 35 MB and its first windows, fonts and
            # pictures add some 20 MB; AddressSanitizer doubles the start and holds freed blocks
            # back in its quarantine.
            allowance = 128 if self.sanitized else 28
        self.allowance_kb = allowance * 1024
        # AddressSanitizer's allocator keeps what a long typed string churned through (a
        # Release studio given the same events stays within a few MB), so its resident memory
        # tells nothing of leaks; LeakSanitizer's report at the end does.
        self.memory_checked = not arguments.no_memory_check and (
            not self.sanitized or arguments.rss_allowance_mb is not None)
        self.confinement = world.Confinement()
        self.harness = tempfile.mkdtemp(prefix=world.ROOT_PREFIX + "harness-")
        os.chmod(self.harness, 0o755)  # the buses run as the studio's user in folders inside
        self.events = 0
        self.opened = collections.Counter()
        self.reached = collections.Counter()
        self.peak_rss_kb = 0
        self.base_rss_kb = []
        self.answers = []
        self.slow = []
        self.faults = []
        self.signatures = collections.Counter()
        self.sessions = 0
        self.chatter = 0
        self.taken_elsewhere = []
        self.written = collections.Counter()
        self.boxes = collections.Counter()
        self.longest = (0.0, "")
        self.stopped = False
        self.io_faults = [0, 0]  # file operations failed (--io-faults), those asking for a box
        self.all_reached = None  # (events, minutes) when the last window of the list was reached
        self.started = time.monotonic()

    def run(self, plan):
        """plan: a list of (seed, events or None for random, number of events)."""
        self.snapshot = self.confinement.snapshot()
        # Each session on a desktop of its own: what one session left in the window manager
        # (a rolled-up or moved window, another virtual desktop) or in the keyboard map does
        # not reach the next, and a session's replay starts where the session started.
        for seed, recorded, count in plan:
            if self._out_of_time() or self.stopped:
                break
            folder = os.path.join(self.harness, f"desktop{self.sessions}")
            os.makedirs(folder)
            with world.SoakDesktop(self.confinement, folder, window_manager="openbox") as desk:
                self.desk = desk
                self.reader = None
                self.wm_popups = {popup.id for popup in desk.popups()}
                Session(self, seed, recorded, count).run()
            self.sessions += 1
        shutil.rmtree(self.harness, ignore_errors=True)
        return self.faults

    def elapsed(self):
        return time.monotonic() - self.started

    def _out_of_time(self):
        minutes = self.arguments.minutes
        return minutes is not None and self.elapsed() > minutes * 60

    def record_fault(self, fault, session):
        fault.seed = session.seed
        if fault.kind == "harness":
            self.stopped = True
        signature = fault.signature()
        self.signatures[signature] += 1
        first = self.signatures[signature] == 1
        print(f"FAULT [{fault.kind}] {fault.summary} (seed {session.seed}, event "
              f"{fault.event_index}){'' if first else ' (seen before)'}", flush=True)
        if not first:
            return
        self.faults.append(fault)
        if fault.kind == "harness":
            pass  # nothing to replay: the studio was not at fault
        elif session.replaying:
            fault.replay = session.replaying
        else:
            name = re.sub(r"[^a-z0-9]+", "-", f"{fault.kind}-{session.seed}").strip("-")
            folder = self.arguments.replays
            os.makedirs(folder, exist_ok=True)
            fault.replay = os.path.join(folder, name + ".soak")
            events = session.log[: (fault.event_index or len(session.log)) + 1]
            if not events or events[-1]["do"] != "end":
                events = events + [{"do": "end"}]
            write_log(fault.replay, session.seed, events,
                      note=f"{fault.kind}: {fault.summary}")
        if self.arguments.faults:
            with open(self.arguments.faults, "a", encoding="utf-8") as f:
                f.write(f"\n## [{fault.kind}] {fault.summary}\n\n")
                f.write(f"- found: {time.strftime('%Y-%m-%d %H:%M:%S UTC', time.gmtime())}, "
                        f"binary `{self.arguments.binary}`\n")
                f.write(f"- seed `{session.seed}`, event {fault.event_index}\n")
                if fault.replay:
                    f.write(f"- replay: `{fault.replay}` — `python3 tools/soak/soak.py --binary "
                            f"<pelmora> --replay {fault.replay}`\n")
                else:
                    f.write("- no replay: a fault of the soak itself, which stopped the run\n")
                if fault.detail:
                    f.write("\n```\n" + fault.detail.strip()[:12000] + "\n```\n")

    def unreached(self):
        """The windows of the run's list never given input."""
        return [w for w in self.arguments.reach if not self.reached[w]]

    def report(self):
        minutes = (time.monotonic() - self.started) / 60
        lines = [
            f"sessions: {self.sessions}, events: {self.events}, minutes: {minutes:.1f}, "
            f"events per minute: {self.events / max(minutes, 1e-9):.0f}",
            f"peak resident memory: {self.peak_rss_kb / 1024:.1f} MB; base after start: "
            + (f"{min(self.base_rss_kb) / 1024:.1f}-{max(self.base_rss_kb) / 1024:.1f} MB"
               if self.base_rss_kb else "-"),
            "answers: " + (f"median {sorted(self.answers)[len(self.answers) // 2] * 1000:.0f} ms,"
                           f" slowest {max(self.answers):.2f} s" if self.answers else "-")
            + f", over 2 s: {len(self.slow)}; longest event: {self.longest[0]:.1f} s "
            f"({self.longest[1][:60]})",
            "windows opened: " + (", ".join(f"{k} {v}" for k, v in sorted(self.opened.items()))
                                  or "-"),
            "given input (events): " + (", ".join(f"{w} {self.reached[w]}" for w in EXPECTED
                                                  if self.reached[w]) or "-"),
            "never given input: " + (", ".join(w for w in EXPECTED if w not in UNREACHABLE
                                               and not self.reached[w]) or "-"),
            "never shown by the studio: " + ", ".join(sorted(UNREACHABLE)),
            "every window of the list given input: " + (
                "after {} events, {:.1f} minutes".format(*self.all_reached)
                if self.all_reached else "no"),
            f"faults: {len(self.faults)} distinct, {sum(self.signatures.values())} in all"
            + (f"; decoder lines let through by the sanitizer build: {self.chatter}"
               if self.chatter else ""),
        ]
        for fault in self.faults:
            lines.append(f"  [{fault.kind}] {fault.summary} -> {fault.replay or 'no replay'}")
        lines.append("files written and read back whole: " + (", ".join(
            f"{name} in {times} sessions" for name, times in sorted(self.written.items()))
            or "-"))
        if self.taken_elsewhere:
            lines.append("written where the author took the studio (not faults): "
                         + ", ".join(self.taken_elsewhere))
        lines.append(f"error boxes: {sum(self.boxes.values())}, {len(self.boxes)} kinds")
        for text, times in self.boxes.most_common():
            lines.append(f"  {times} x {text}")
        return "\n".join(lines)


class Session:
    def __init__(self, soak, seed, recorded, count):
        self.soak = soak
        self.desk = soak.desk
        self.seed = seed
        self.recorded = recorded
        self.replaying = soak.arguments.replay if recorded is not None else None
        self.count = count if recorded is None else len(recorded)
        self.rng = random.Random(str(seed))
        self.log = []
        self.shown = {}            # X window id -> title, as last seen
        self.checked_boxes = set()
        self.maps = self.conditions = 0
        self.output_seen = False
        self.output_judged = (0, 0)
        self.tree = None
        self.tree_key = None
        self.tree_age = 0
        self.faulted = False
        self.ended = False
        self.reader = None
        self.base_rss = None
        self.popup_ids = ()
        self.map_page = None       # the map editor's page its controls last showed
        self.page_tabs = []        # and its page tabs
        self.popup_kinds = {}      # X window id of a studio popup -> "menu" or "list"
        self.appeared = {}         # title -> the event index it appeared at
        self.folders = set()       # the studio's current folders, as the author moved it
        self.index = 0
        self.roads = roads.Roads(self, [w for w in EXPECTED if w not in UNREACHABLE])

    # -- the session's course -----------------------------------------------------------------

    def run(self):
        soak = self.soak
        self.root = world.fresh_root(soak.arguments.images)
        self.work = os.path.join(self.root, "work")
        self.files = inputs.prepare(self.work)
        self.pristine = os.path.join(soak.harness, "doomed")
        shutil.rmtree(self.pristine, ignore_errors=True)
        shutil.copytree(os.path.join(self.work, inputs.FOLDER, inputs.DOOMED), self.pristine)
        print(f"session seed {self.seed}: {self.count} events"
              + (f" from {self.replaying}" if self.replaying else ""), flush=True)
        self.boxes_before = collections.Counter(soak.boxes)
        self.studio = self.desk.launch(soak.arguments.binary, self.root, dict(
            soak.env, **iofaults.environment(soak.arguments, self.root, self.seed)))
        try:
            self._start()
            events = self.recorded if self.recorded is not None else None
            index = 0
            while not self.faulted and not self.ended:
                if events is not None:
                    if index >= len(events):
                        break
                    batch = [events[index]]
                elif index >= self.count:
                    batch = [{"do": "end"}]
                else:
                    batch = self.choose()
                for event in batch:
                    self.perform(event)
                    index += 1
                    if self.faulted or self.ended:
                        break
            if not self.faulted and not self.ended:
                self.perform({"do": "end"})
        except NoAnswer as failure:
            self.fault("hang", f"no answer: {failure}", world.stack_of(self.studio.pid))
        except HarnessFault as failure:
            self.fault("harness", str(failure))
        except subprocess.CalledProcessError as failure:
            self.fault("harness", f"an X tool failed: {failure}")
        finally:
            if self.studio.poll() is None:
                self.studio.kill()
                self.studio.wait()
            if soak.reader:
                soak.reader.close()
                soak.reader = None
            self._check_files()
            self._check_outside()
            if soak.arguments.io_faults:
                self._check_io_faults()
            if self.faulted and soak.arguments.keep:
                print(f"kept {self.root}")
            else:
                shutil.rmtree(self.root, ignore_errors=True)

    def _start(self):
        soak = self.soak
        try:
            world.poll("the main window", lambda: self.studio.poll() is not None
                       or self.desk.find(MAIN_PREFIX), timeout=90)
        except AssertionError:
            self.fault("hang", "the main window never showed", world.stack_of(self.studio.pid))
            return
        if self.studio.poll() is not None:
            self._died(-1)
            return
        soak.reader = ScreenReader(self.desk.a11y_address)
        soak.reader.find_application(timeout=60)
        self.reader = soak.reader
        time.sleep(0.5)
        rss = world.resident_kb(self.studio.pid)
        if rss:
            self.base_rss = rss
            soak.base_rss_kb.append(rss)
        self._observe()

    # -- doing an event -------------------------------------------------------------------------

    def perform(self, event):
        self.log.append(event)
        index = len(self.log) - 1
        kind = event["do"]
        if kind == "end":
            self.end(index)
            return
        started = time.monotonic()
        if self.replaying and not self._hits_its_target(event, index):
            return
        receiver = self._receiver(event)
        try:
            self._send(event)
        except subprocess.CalledProcessError as failure:
            raise HarnessFault(f"{describe(event)} not sent: {failure}") from None
        soak = self.soak
        if receiver:
            soak.reached[receiver] += 1
        soak.events += 1
        if soak.all_reached is None and receiver and not soak.unreached():
            soak.all_reached = (soak.events, soak.elapsed() / 60)
        self._after(event, index)
        took = time.monotonic() - started
        self.soak.longest = max(self.soak.longest, (took, describe(event)))
        if self.soak.arguments.verbose:
            print(index, f"{took:.2f}s", json.dumps(event, ensure_ascii=False)[:160], flush=True)

    # A replay's pointer events keep the places they were sent to; the note says what was
    # there. Before each is sent again, that thing must be under the pointer, or the replay
    # plays something else than the run it was taken from.
    QUOTED = r"('(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\")"
    NOTES = (re.compile(rf"^(?:from )?(?P<role>[a-z ]+?) (?P<name>{QUOTED}) "
                        rf"in (?P<window>{QUOTED})$"),
             re.compile(rf"^(?:a point of|across) (?P<window>{QUOTED})$"),
             re.compile(r"^a point of (?P<menu>a menu)$"))

    def _target(self, note):
        """(role, name, window, menu) of what a note names, or None for a note of no form."""
        for form in self.NOTES:
            match = form.match(note)
            if match:
                found = match.groupdict()
                return (found.get("role"),
                        ast.literal_eval(found["name"]) if found.get("name") else None,
                        ast.literal_eval(found["window"]) if found.get("window") else None,
                        bool(found.get("menu")))
        return None

    def _hits_its_target(self, event, index):
        if event["do"] not in ("click", "double", "wheel", "drag"):
            return True
        note = event.get("note", "")
        target = self._target(note)
        if target is None:
            self.fault("replay", f"event {index} of the replay notes no target the soak can "
                       f"check: {note!r}", "", index)
            return False
        role, name, title, menu = target
        x, y = event["x"], event["y"]

        def hit():
            if menu:
                return any(self._inside_box(self._geometry(m), x, y) for m in self.studio_menus())
            # The main window's title follows its editor: any of them is the main window.
            window = next((w for w in self.reader.showing_windows() if w.name == title
                           or w.name.startswith(MAIN_PREFIX) and title.startswith(MAIN_PREFIX)),
                          None)
            if window is None or not self._inside_box(self.reader.extents(window), x, y):
                return False
            if role is None:
                return True
            return any(node.role == role and node.name == name
                       and self._inside_box(self.reader.extents(node), x, y)
                       for node in self.reader.controls(window))

        try:
            world.poll(f"the target of event {index}", hit, timeout=5, interval=0.2)
            return True
        except AssertionError:
            self.fault("replay", f"event {index} of the replay missed its target: {note} is not "
                       f"at {x},{y}", self._under(x, y), index)
            return False

    def _under(self, x, y):
        """What AT-SPI shows at the point, for a replay that missed its target."""
        lines = []
        for window in self.reader.showing_windows():
            for node in self.reader.controls(window):
                if self._inside_box(self.reader.extents(node), x, y):
                    lines.append(f"{node.role} {node.name!r} in {node.window!r}")
        return f"at {x},{y}:\n" + ("\n".join(lines) or "nothing AT-SPI shows")

    def _path(self, text):
        return text.replace("{work}", self.work)

    def _pointer(self, x, y):
        xtest.fake_input(self.desk.x, X.MotionNotify, x=int(x), y=int(y))
        self.desk.x.sync()

    def _button(self, button, times=1, pause=0.04):
        # Straight through XTest: xdotool's synchronous move waits for a motion the server
        # may never report while a popup holds the pointer.
        for time_ in range(times):
            xtest.fake_input(self.desk.x, X.ButtonPress, button)
            xtest.fake_input(self.desk.x, X.ButtonRelease, button)
            self.desk.x.sync()
            if time_ + 1 < times:
                time.sleep(pause)

    def _send(self, event):
        desk, kind = self.desk, event["do"]
        xdotool = desk._xdotool
        if kind in ("click", "double", "wheel", "drag"):
            self._pointer(event["x"], event["y"])
        if kind == "click":
            self._button(event.get("button", 1))
        elif kind == "double":
            self._button(1, 2)
        elif kind == "wheel":
            self._button(4 if event["turn"] < 0 else 5, abs(event["turn"]), 0.02)
        elif kind == "drag":
            xtest.fake_input(desk.x, X.ButtonPress, 1)
            desk.x.sync()
            steps = 4
            for step in range(1, steps + 1):
                time.sleep(0.02)
                self._pointer(event["x"] + (event["x2"] - event["x"]) * step // steps,
                              event["y"] + (event["y2"] - event["y"]) * step // steps)
            xtest.fake_input(desk.x, X.ButtonRelease, 1)
            desk.x.sync()
        elif kind == "key":
            xdotool("key", "--delay", "20", event["keys"])
        elif kind == "type":
            text = self._path(event["text"])
            if text:
                xdotool("type", "--delay", "2", "--", text)
        elif kind == "close":
            for window, title in desk.windows():
                if title == event["title"]:
                    desk.close(window)
                    break
        elif kind == "remove":
            shutil.rmtree(self._path(event["path"]), ignore_errors=True)
        elif kind == "restore":
            target = self._path(event["path"])
            if not os.path.exists(target):
                shutil.copytree(self.pristine, target)
                self.soak.confinement.give(target)
        else:
            raise ValueError(f"unknown event {kind}")

    def _after(self, event, index):
        soak = self.soak
        if self.studio.poll() is not None:
            self._died(index)
            return
        deadline = 2.0
        if event["do"] == "type":
            deadline += len(self._path(event["text"])) / 400
        try:
            _, took = self.reader.ping(timeout=deadline)
        except NoAnswer:
            if self.studio.poll() is not None:
                self._died(index)
                return
            started = time.monotonic()
            try:
                _, more = self.reader.ping(timeout=30)
                took = deadline + time.monotonic() - started
            except NoAnswer:
                if self.studio.poll() is not None:
                    self._died(index)
                else:
                    self.fault("hang", f"no answer for {deadline + 30:.0f} s after "
                               f"{describe(event)}", world.stack_of(self.studio.pid), index)
                return
            soak.slow.append((took, self.seed, index, describe(event)))
            print(f"note: the studio answered after {took:.1f} s (event {index}: "
                  f"{describe(event)})", flush=True)
            if soak.arguments.strict_answers:
                self.fault("slow", f"answer after {took:.1f} s to {describe(event)}", "",
                           index)
        soak.answers.append(took)
        try:
            self.folders.add(os.readlink(f"/proc/{self.studio.pid}/cwd"))
        except OSError:
            pass
        self._check_output(index)
        self._observe(index)
        rss = world.resident_kb(self.studio.pid)
        if rss and self.base_rss:
            soak.peak_rss_kb = max(soak.peak_rss_kb, rss)
            budget = (self.base_rss + soak.allowance_kb + PER_MAP_EDITOR_KB * self.maps
                      + PER_NEW_CONDITION_KB * self.conditions)
            if rss > budget and soak.memory_checked:
                self.fault("memory", f"resident memory {rss / 1024:.1f} MB over the allowance "
                           f"{budget / 1024:.1f} MB ({self.maps} map editors, "
                           f"{self.conditions} new condition dialogs opened)", "", index)

    def _died(self, index):
        status = self.studio.returncode
        out, err = self.desk.studio_output()
        self.fault("crash", f"the studio ended with status {status}",
                   (err or out).decode(errors="replace"), index)

    def _unexplained(self, text):
        """The lines of the studio's output that count: on a sanitizer build the studio lets
        the picture decoders' own complaints through on purpose (toolkit/core/quietdecoding),
        so that a sanitizer's report is never swallowed with them."""
        lines = text.splitlines()
        if self.soak.sanitized:
            chatter = [line for line in lines if DECODER_CHATTER.match(line)]
            self.soak.chatter += len(chatter)
            lines = [line for line in lines if not DECODER_CHATTER.match(line)]
        return "\n".join(line for line in lines if line.strip())

    def _new_output(self):
        """What the studio printed since the last look, the lines that count."""
        out, err = self.desk.studio_output()
        seen_out, seen_err = self.output_judged
        self.output_judged = (len(out), len(err))
        return self._unexplained((err[seen_err:] + out[seen_out:]).decode(errors="replace"))

    def _check_output(self, index=None):
        if self.output_seen:
            return
        out, err = self.desk.studio_output()
        if (len(out), len(err)) == self.output_judged:
            return
        time.sleep(0.5)  # a report comes in pieces
        text = self._new_output()
        if text:
            self.output_seen = True
            kind = "sanitizer" if "Sanitizer" in text or "runtime error" in text else "output"
            first = text.splitlines()[0]
            self.fault(kind, f"the studio printed: {first[:160]}", text, index,
                       stop=kind == "sanitizer")

    def fault(self, kind, summary, detail="", index=None, stop=True):
        fault = Fault(kind, summary, detail, index if index is not None else len(self.log) - 1)
        self.soak.record_fault(fault, self)
        if stop:
            self.faulted = True

    # -- what is on the screen ------------------------------------------------------------------

    def _observe(self, index=None):
        """Counts windows that appeared since the last look and checks new error boxes. A
        window is only reached once it is given input (see _receiver)."""
        now = {}
        for window, title in self.desk.windows():
            now[window.id] = title
        self.index = len(self.log)
        for wid, title in now.items():
            if self.shown.get(wid) == title:
                continue
            self.appeared[title] = self.index
            name = MAIN_TITLES.get(title) or WINDOW_TITLES.get(title)
            if name is None and title.startswith(MAP_EDITOR):
                name = "map editor"
            if name is None:
                name = f"other: {title}"
            self.soak.opened[name] += 1
            if title == MAP_EDITOR and wid not in self.shown:
                self.maps += 1
            if title == NEW_CONDITION and wid not in self.shown:
                self.conditions += 1
            if title == ERROR_BOX and wid not in self.checked_boxes:
                self.checked_boxes.add(wid)
                self._check_error_box(index)
        # A window hidden and shown again is opened again.
        self.shown = now
        self.popup_ids = tuple(popup.id for popup in self.studio_popups())
        self.titles = list(now.values())

    def _window_type(self, window):
        try:
            kind = window.get_full_property(self.desk.atom("_NET_WM_WINDOW_TYPE"),
                                            X.AnyPropertyType)
            return {self.desk.x.get_atom_name(a) for a in kind.value} if kind else set()
        except Exception:  # gone meanwhile
            return set()

    def studio_popups(self):
        """Shown menus and lists of the studio's: the window manager keeps popups of its own,
        and a tooltip takes no input."""
        return [p for p in self.desk.popups() if p.id not in self.soak.wm_popups
                and "_NET_WM_WINDOW_TYPE_TOOLTIP" not in self._window_type(p)]

    def studio_menus(self):
        """The studio's shown popup menus: not its tooltips, not the lists of its combo boxes
        and text boxes. Qt gives a menu and a list the same window type and AT-SPI shows
        neither, so a list is told by its place: it drops from the box it belongs to."""
        menus = []
        for popup in self.studio_popups():
            if popup.id not in self.popup_kinds:
                self.popup_kinds[popup.id] = "list" if self._drops_from_a_box(popup) else "menu"
                if self.soak.arguments.verbose:
                    print(f"popup {self.popup_kinds[popup.id]} {self._geometry(popup)}",
                          flush=True)
            if self.popup_kinds[popup.id] == "menu":
                menus.append(popup)
        return menus

    def menu_name(self, menu):
        """Which of the studio's menus the open menu is, by the one window it can open over
        (the events editor's row menu over the main window alone, a category menu over the new
        condition dialog) and by its size; None for Qt's own context menus (a text box's, the
        file dialog's), which have more items than any of the studio's."""
        box = self._geometry(menu)
        if box is None or box[3] > STUDIO_MENU_HEIGHT:
            return None
        over = [title for title in self.shown.values() if not title.startswith(MAIN_PREFIX)]
        if over == [NEW_CONDITION]:
            return "condition category menu"
        if not over and "Pelmora - Редактор событий" in self.shown.values():
            return "events editor row menu"
        return None

    def _drops_from_a_box(self, popup):
        box = self._geometry(popup)
        if box is None:
            return True
        x, y = box[0], box[1]
        for window in self.reader.showing_windows():
            for node in self.reader.controls(window):
                if node.role not in ("combo box", "text"):
                    continue
                place = self.reader.extents(node)
                if place and abs(place[0] - x) <= 4 and place[1] <= y <= place[1] + place[3] + 4:
                    return True
        return False

    @staticmethod
    def _geometry(window):
        """The window's rectangle on the screen, or None once it is gone."""
        try:
            geometry = window.get_geometry()
            at = window.translate_coords(window.query_tree().root, 0, 0)
            return -at.x, -at.y, geometry.width, geometry.height
        except Exception:
            return None

    @staticmethod
    def _inside_box(box, x, y):
        return box is not None and box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]

    def _name_of(self, title):
        name = MAIN_TITLES.get(title) or WINDOW_TITLES.get(title)
        if name is None and title.startswith(MAP_EDITOR):
            name = "map editor"
            if self.map_page:
                name = f"map editor: {self.map_page}"
        return name

    def _receiver(self, event):
        """The window of the list (or the menu) the event gives its input to, or None: a
        pointer event the topmost window under the pointer, or the menu under it; a key the
        window with the keyboard, or the open menu, which takes every key."""
        kind = event["do"]
        if kind not in ("click", "double", "wheel", "drag", "key", "type"):
            return None
        menus = self.studio_menus()
        pointed = kind not in ("key", "type")
        menu = next((m for m in reversed(menus) if not pointed
                     or self._inside_box(self._geometry(m), event["x"], event["y"])), None)
        if menu is not None:
            return self.menu_name(menu)
        if pointed:
            target = None
            for window, title in self.desk.windows():  # bottom to top
                if self._inside_box(self._geometry(window), event["x"], event["y"]):
                    target = title
        else:
            target = self._focused_title()
        if target and target.startswith(MAP_EDITOR):
            self.map_page_now()
        return self._name_of(target) if target else None

    def map_page_now(self):
        """The map editor's page as shown now, from its tab that is selected, asked anew (a
        page switch changes no window, so the controls looked up a few events ago may still
        show the page before)."""
        self._controls()
        for tab in self.page_tabs:
            try:
                fresh = self.reader.describe(tab.bus_name, tab.path, tab.window)
            except NoAnswer:
                raise
            except Exception:  # gone meanwhile
                continue
            if fresh.has(SELECTED):
                self.map_page = fresh.name
                return self.map_page
        self.tree = None  # no tab tells: the controls of the page shown
        self._controls()
        return self.map_page

    def _focused_title(self):
        """The title of the window that has the keyboard, or None."""
        desk = self.desk
        try:
            window = desk.x.get_input_focus().focus
            clients = {w.id: t for w, t in desk.windows()}
            while window and window != X.NONE and not isinstance(window, int):
                if window.id in clients:
                    return clients[window.id]
                tree = window.query_tree()
                if tree.parent == tree.root or tree.parent.id == tree.root.id:
                    return None
                window = tree.parent
        except Exception:  # gone meanwhile
            return None
        return None

    def _check_error_box(self, index):
        try:
            window = world.poll("the error box on AT-SPI", lambda: next(
                (w for w in self.reader.showing_windows() if w.name == ERROR_BOX), None),
                timeout=5)
        except AssertionError:
            raise HarnessFault("an error box is on the screen but not on AT-SPI, whose words "
                               "the soak checks") from None
        text = " ".join(dict.fromkeys(w for w in self.reader.words(window)
                                      if w and w not in (ERROR_BOX, "OK", "ОК")))
        self.soak.boxes[re.sub(r"\d+", "N", text.replace(self.root, "<root>"))[:150]] += 1
        named = re.search(r"«[^»]+»", text)
        rest = re.sub(r"«[^»]*»", "", text)
        cause = len(re.findall(r"[А-Яа-яЁёA-Za-z]{3,}", rest)) >= 2
        if any(words in text for words in ARITHMETIC):
            named = True
        if not (named and cause):
            self.fault("error box", f"an error box that does not name a file and a cause: "
                       f"{text[:200]!r}", text, index, stop=False)

    def _controls(self):
        """The showing windows and their controls, looked up again when the windows change
        and every few events (a page or a list changes without a new window)."""
        key = (tuple(sorted(self.shown.items())), self.popup_ids)
        self.tree_age += 1
        if self.tree is None or key != self.tree_key or self.tree_age > 4:
            windows = self.reader.showing_windows()
            if not windows:
                # The main window is up all along: an empty list is AT-SPI failing, and input
                # chosen without it would reach no control.
                try:
                    windows = world.poll("a window on AT-SPI", self.reader.showing_windows,
                                         timeout=5)
                except AssertionError:
                    raise HarnessFault("AT-SPI shows none of the studio's windows: "
                                       + ", ".join(t for _, t in self.desk.windows())) from None
            tree = []
            for window in windows:
                tree.append((window, self.reader.controls(window)))
            self.tree, self.tree_key, self.tree_age = tree, key, 0
            self._note_reached(tree)
        return self.tree

    def _note_reached(self, tree):
        """Notes the map editor's page its controls show, which takes the input it is given."""
        self.page_tabs = []
        for window, nodes in tree:
            if window.name == MAP_EDITOR:
                self.page_tabs = [node for node in nodes
                                  if node.role == "page tab" and node.name in MAP_PAGES]
                names = {node.name for node in nodes}
                self.map_page = next((page for page, control in zip(MAP_PAGES, PAGE_CONTROLS)
                                      if control in names), None)

    # -- choosing the next events ---------------------------------------------------------------

    def choose(self):
        rng = self.rng
        road = self.roads.step()
        if road:
            return road
        tree = self._controls()
        titles = [title for title in self.shown.values()]
        active = self._active_window(tree)
        top = active[0].name if active else None
        # The studio's menus and lists are X popups, not windows a screen reader lists.
        popups = self.studio_popups()
        if popups and rng.random() < 0.6:
            if rng.random() < 0.6:
                try:
                    geometry = popups[-1].get_geometry()
                except Exception:  # closed meanwhile
                    geometry = None
                if geometry and geometry.width > 4 and geometry.height > 4:
                    x, y = self._inside((geometry.x, geometry.y, geometry.width,
                                         geometry.height), 0.9)
                    return [{"do": "click", "x": x, "y": y, "note": "a point of a menu"}]
            if rng.random() < 0.4:
                return [self.key("Down"), self.key(rng.choice(["Return", "space"]))]
            return [self.key(rng.choice(["Down", "Up", "Return", "Escape", "Right", "Left"]))]
        if ERROR_BOX in titles and top == ERROR_BOX and rng.random() < 0.6:
            return [self.key(rng.choice(["Return", "Escape", "space"]))]
        if FILE_DIALOG in titles and top == FILE_DIALOG:
            roll = rng.random()
            if roll < 0.6:
                return self.answer_file_dialog(active)
            if roll < 0.7:
                return [self.key("Escape")]
        if NUMBER_DIALOG in titles and top == NUMBER_DIALOG and rng.random() < 0.35:
            return [self.key("ctrl+a"), self.typed(rng.choice(inputs.NUMBERS)),
                    self.key(rng.choice(["Return", "KP_Enter", "Escape"]))]

        # A window left open long enough is closed sooner or later, so that the soak goes on
        # to the windows behind it.
        age = self.index - self.appeared.get(top, self.index) if top else 0
        actions = {"control": 30, "double": 6, "drag": 4, "wheel": 4, "point": 6,
                   "point drag": 2, "key": 18, "shortcut": 12, "type": 8,
                   "close": 2 + (age * 0.4 if top and not top.startswith(MAIN_PREFIX) else 0),
                   "working folder": 3, "remove": 0.4, "restore": 0.4}
        action = rng.choices(list(actions), weights=list(actions.values()))[0]
        if action in ("control", "double", "drag", "wheel"):
            node = self.pick_control(tree, active)
            if node is not None:
                if action == "drag":
                    return self.drag_from(node, tree)
                if action == "wheel":
                    return self.click_node(node, "wheel")
                return self.click_node(node, "click" if action == "control" else "double")
            action = "point"
        if action in ("point", "point drag"):
            window = self._random_window(tree, active)
            if window is None:
                return [self.key("Escape")]
            box = self.reader.extents(window)
            if not box or box[2] <= 0 or box[3] <= 0:
                return [self.key("Tab")]
            x, y = self._inside(box, 1.0)
            if action == "point":
                return [{"do": rng.choice(["click", "click", "double"]), "x": x, "y": y,
                         "note": f"a point of {window.name!r}"}]
            x2, y2 = self._inside(box, 1.0)
            return [{"do": "drag", "x": x, "y": y, "x2": x2, "y2": y2,
                     "note": f"across {window.name!r}"}]
        if action == "key":
            pool = rng.choices([inputs.NAVIGATION, inputs.DIGITS, inputs.LATIN, inputs.CYRILLIC,
                                inputs.EDITING], weights=[10, 3, 2, 2, 3])[0]
            return [self.key(rng.choice(pool))]
        if action == "shortcut":
            return [self.key(rng.choice(inputs.SHORTCUTS))]
        if action == "type":
            text = inputs.typed_string(rng)
            events = [self.key("ctrl+a")] if rng.random() < 0.5 else []
            if text == "":
                return events + [self.key("BackSpace")]
            return events + [self.typed(text)]
        if action == "close":
            others = [t for t in titles if not t.startswith(MAIN_PREFIX)]
            if not others:
                return [self.key(rng.choice(inputs.SHORTCUTS))]
            if top in others and rng.random() < 0.7:
                return [{"do": "close", "title": top}]
            return [{"do": "close", "title": rng.choice(others)}]
        if action == "working folder":
            return self.set_working_folder(tree)
        folder = f"{{work}}/{inputs.FOLDER}/{inputs.DOOMED}"
        return [{"do": action, "path": folder}]

    def key(self, keys):
        return {"do": "key", "keys": keys}

    def typed(self, text):
        return {"do": "type", "text": text}

    def _active_window(self, tree):
        for window, nodes in tree:
            if window.has(ACTIVE):
                return window, nodes
        return tree[-1] if tree else None

    def _random_window(self, tree, active):
        if active and self.rng.random() < 0.8:
            return active[0]
        return self.rng.choice(tree)[0] if tree else None

    def pick_control(self, tree, active):
        rng = self.rng
        if not tree:
            return None
        window, nodes = active if active and rng.random() < 0.85 else rng.choice(tree)
        candidates = [n for n in nodes[1:] if ROLE_WEIGHTS.get(n.role, 1) > 0]
        if not candidates:
            return None
        weights = [ROLE_WEIGHTS.get(n.role, 1) * (4 if n.name in DOORS else 1)
                   for n in candidates]
        return rng.choices(candidates, weights=weights)[0]

    def _inside(self, box, margin=0.8):
        x, y, w, h = box
        rng = self.rng
        dx = (1 - margin) / 2
        return (x + int(w * (dx + margin * rng.random())),
                y + int(h * (dx + margin * rng.random())))

    def click_node(self, node, how):
        box = self.reader.extents(node)
        if not box or box[2] <= 0 or box[3] <= 0:
            return [self.key(self.rng.choice(inputs.NAVIGATION))]
        x, y = self._inside(box)
        note = f"{node.role} {node.name!r} in {node.window!r}"
        if how == "wheel":
            return [{"do": "wheel", "x": x, "y": y,
                     "turn": self.rng.choice([-5, -2, -1, 1, 2, 5]), "note": note}]
        return [{"do": how, "x": x, "y": y, "note": note}]

    def drag_from(self, node, tree):
        box = self.reader.extents(node)
        if not box or box[2] <= 0 or box[3] <= 0:
            return [self.key("Tab")]
        x, y = self._inside(box)
        if self.rng.random() < 0.6:
            x2, y2 = self._inside(box, 1.0)
        else:
            # Anywhere in the control's window, never onto the window manager's title bar
            # (its wheel and buttons roll windows up and move them, which is not the studio's).
            window = next((w for w, _ in tree if w.name == node.window), None)
            area = self.reader.extents(window) if window else None
            x2, y2 = self._inside(area, 1.0) if area and area[2] > 0 and area[3] > 0 \
                else (x, y)
        return [{"do": "drag", "x": x, "y": y, "x2": x2, "y2": y2,
                 "note": f"from {node.role} {node.name!r} in {node.window!r}"}]

    def _path_choice(self, kinds):
        rng = self.rng
        kind = rng.choices(list(kinds), weights=list(kinds.values()))[0]
        name = rng.choice(self.files[kind])
        return f"{{work}}/{inputs.FOLDER}/{name}"

    def answer_file_dialog(self, active, kinds=None):
        """A path typed into the file dialog's name box, then Enter."""
        titles = set(self.shown.values())
        if kinds is None:
            kinds = {"hostile": 4, "folder": 1, "missing": 1, "doomed": 1}
            kinds["sheet" if MAP_EDITOR in titles else "strip"] = 5
            kinds["strip" if MAP_EDITOR in titles else "sheet"] = 1
        path = self._path_choice(kinds)
        events = []
        boxes = [n for n in active[1] if n.role == "text" and n.has(EDITABLE)] if active else []
        if boxes:
            events += self.click_node(boxes[-1], "click")
        return events + [self.key("ctrl+a"), self.typed(path), self.key("Return")]

    def set_working_folder(self, tree):
        main = next(((w, n) for w, n in tree if w.name.startswith(MAIN_PREFIX)), None)
        box = next((n for n in main[1] if n.name == "Рабочая директория"), None) if main \
            else None
        if box is None:
            return [self.key("ctrl+o")]
        rng = self.rng
        path = rng.choice([
            "{work}", f"{{work}}/{inputs.FOLDER}", f"{{work}}/{inputs.FOLDER}/{inputs.DOOMED}",
            "{work}/nowhere", "/", "", "images", "{work}/" + "long/" * rng.choice([50, 900]),
            "{work}/" + "я" * 200, inputs.garbage(rng, 20)])
        events = self.click_node(box, "click") + [self.key("ctrl+a")]
        return events + ([self.typed(path)] if path else [self.key("BackSpace")])

    # -- the end --------------------------------------------------------------------------------

    def end(self, index):
        """Closes every window but the main one (menus by Esc, the rest by their close box),
        then the main window, and waits for the studio to end with status 0."""
        self.ended = True
        desk = self.desk
        main_closed = False
        for _ in range(60):
            if self.studio.poll() is not None:
                break
            # A window the last event opens may not be up yet: the studio answers first.
            try:
                self.reader.ping(timeout=10)
            except NoAnswer:
                pass
            time.sleep(0.3)
            if self.studio_popups():
                desk.key("Escape")
                continue
            self._observe(index)
            others = [(w, t) for w, t in desk.windows() if not t.startswith(MAIN_PREFIX)]
            if self.soak.arguments.verbose:
                print("closing:", [t for _, t in others], flush=True)
            if others:
                window, title = others[-1]
                desk.close(window)
                try:
                    world.poll("the window to close", lambda: not desk.is_shown(window),
                               timeout=3)
                except AssertionError:
                    try:
                        desk.focus(window)
                    except AssertionError:
                        pass
                    desk.key("Escape")
                continue
            main = desk.find(MAIN_PREFIX)
            if main is None:
                continue
            self._check_output(index)
            desk.close(main)
            try:
                world.poll("the main window to close", lambda: self.studio.poll() is not None
                           or not desk.is_shown(main), timeout=5)
                main_closed = True
                break
            except AssertionError:
                continue  # a window came up over it meanwhile: that one first
        if not main_closed and self.studio.poll() is None:
            self.fault("hang", "the main window would not close at the end: "
                       + ", ".join(t for _, t in desk.windows()),
                       self._window_states() + "\n" + world.stack_of(self.studio.pid), index)
            return
        status = world.wait_gone(self.studio, 120)
        if status is None:
            self.fault("hang", "the studio did not end after its main window was closed",
                       world.stack_of(self.studio.pid), index)
            return
        text = self._new_output()
        if status != 0 or text:
            kind = "sanitizer" if "Sanitizer" in text else ("output" if status == 0 else "exit")
            if not (kind == "output" and self.output_seen):
                first = next((line for line in text.splitlines() if line.strip()), "")
                self.fault(kind, f"at the end: status {status}; {first[:160]}", text, index)

    def _window_states(self):
        """Every titled window the X server holds, shown or not, with the window manager's
        state of it: what a fault at the end needs to be understood."""
        desk, lines = self.desk, []

        def walk(window, depth):
            try:
                children = window.query_tree().children
            except Exception:
                return
            for child in children:
                title = desk.title(child)
                if title:
                    try:
                        mapped = child.get_attributes().map_state
                        state = child.get_full_property(desk.atom("_NET_WM_STATE"), 0)
                        names = [desk.x.get_atom_name(a) for a in state.value] if state else []
                    except Exception:
                        mapped, names = "?", []
                    lines.append(f"window {title!r}: map state {mapped}, {names}")
                if depth < 3:
                    walk(child, depth + 1)

        walk(desk.root, 0)
        return "\n".join(lines)

    # -- the files the studio wrote ----------------------------------------------------------------

    def _check_files(self):
        from PIL import Image

        problems = []
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                if name in ("1234567890.bmp", "qwer.bmp", "qwer.txt"):
                    self.soak.written[name] += 1
                if name in ("1234567890.bmp", "qwer.bmp"):
                    try:
                        with Image.open(path) as picture:
                            picture.load()
                    except Exception as failure:  # any reading error is a broken file
                        problems.append(f"{path}: {failure}")
                elif name == "qwer.txt":
                    with open(path, "rb") as f:
                        lines = f.read().split(b"\r\n")
                    if len(lines) != 99 or lines[-1] != b"":
                        problems.append(f"{path}: {len(lines) - 1} lines")
        if problems:
            self.fault("bad file", problems[0].replace(self.root, "<root>"), "\n".join(problems),
                       stop=False)

    def _check_io_faults(self):
        chosen = {self._path(event["text"]) for event in self.log
                  if event.get("do") == "type" and "{work}" in event.get("text", "")}
        problem, met, telling = iofaults.judge(self.root, chosen, self.boxes_before,
                                               self.soak.boxes)
        self.soak.io_faults[0] += len(met)
        self.soak.io_faults[1] += len(telling)
        print(f"disk faults: {len(met)} met, {len(telling)} asking for a box", flush=True)
        if problem:
            self.fault("disk fault", problem, "\n".join(line for line, _ in met), stop=False)

    def _check_outside(self):
        soak = self.soak
        changed = soak.confinement.outside([self.root], soak.snapshot, [soak.harness])
        new = [c for c in changed if c not in soak.outside_seen]
        soak.outside_seen.update(changed)
        # The working directory dialog moves the studio's current folder wherever the author
        # opens one, and the studio writes its files there: that is the author's doing.
        taken = [c for c in new if c.startswith("made: ")
                 and os.path.dirname(c[len("made: "):]) in self.folders]
        for change in taken:
            soak.taken_elsewhere.append(change)
            print(f"note: {change}, where the working directory dialog had taken the studio",
                  flush=True)
        new = [c for c in new if c not in taken]
        if new:
            self.fault("outside", f"{len(new)} files outside the studio's folder: {new[0]}",
                       "\n".join(new) + "\nthe studio's current folders: "
                       + ", ".join(sorted(self.folders)), stop=False)


def describe(event):
    kind = event["do"]
    if kind in ("key",):
        return f"key {event['keys']}"
    if kind == "type":
        return f"typing {event['text'][:40]!r}"
    if kind == "close":
        return f"close box of {event['title']!r}"
    return f"{kind} at {event.get('x')},{event.get('y')} ({event.get('note', '')})"


def sessions(seed, events, per_session):
    """The run's sessions: (seed, None, events) until the events are spent (or for ever, for a
    run bounded by time)."""
    index = 0
    while events is None or events > 0:
        count = per_session if events is None else min(events, per_session)
        yield f"{seed}.{index}", None, count
        index += 1
        if events is not None:
            events -= count


def shrink(arguments, seed, events, budget):
    """Drops chunks of a fault's replay while the same fault still comes (a bounded delta
    debugging): what is left is the short replay committed as a regression test."""
    import copy

    quiet = copy.copy(arguments)
    quiet.faults = ""
    quiet.replays = tempfile.mkdtemp(prefix=world.ROOT_PREFIX + "shrink-")

    def faults_of(candidate):
        soak = Soak(quiet)
        soak.outside_seen = set()
        return {fault.signature() for fault in soak.run([(seed, candidate + [{"do": "end"}],
                                                           len(candidate) + 1)])}

    body = [event for event in events if event["do"] != "end"]
    wanted = faults_of(body)
    if not wanted:
        print("the replay shows no fault: nothing to shrink")
        return body
    print(f"shrinking {len(body)} events while {sorted(wanted)} comes", flush=True)
    parts, trials = 2, 0
    while len(body) > 1 and trials < budget:
        size = -(-len(body) // parts)
        for start in range(0, len(body), size):
            candidate = body[:start] + body[start + size:]
            trials += 1
            if wanted & faults_of(candidate):
                body = candidate
                parts = max(parts - 1, 2)
                print(f"  {len(body)} events after {trials} trials", flush=True)
                break
            if trials >= budget:
                break
        else:
            if parts >= len(body):
                break
            parts = min(len(body), parts * 2)
    shutil.rmtree(quiet.replays, ignore_errors=True)
    return body


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--images", default=os.path.join(world.REPO, "images"))
    parser.add_argument("--seed", help="the run's seed (a random one is printed if not given)")
    parser.add_argument("--events", type=int, help="events in all (ends the run)")
    parser.add_argument("--minutes", type=float, help="time for the run (ends it)")
    parser.add_argument("--session-events", type=int, default=150,
                        help="events before the studio is closed and started afresh")
    parser.add_argument("--replay", help="play a recorded session again")
    parser.add_argument("--replays", default=os.path.join(world.REPO, "tests", "soak",
                                                           "replays"),
                        help="where the short replay of each new fault is written")
    parser.add_argument("--faults", default="/tmp/soak-faults.md",
                        help="the file each new fault is appended to ('' for none)")
    parser.add_argument("--rss-allowance-mb", type=float,
                        help="resident memory allowed over the base, before windows")
    parser.add_argument("--no-memory-check", action="store_true")
    parser.add_argument("--strict-answers", action="store_true",
                        help="an answer later than 2 s is a fault, not a note")
    parser.add_argument("--keep", action="store_true", help="keep a faulty session's folder")
    parser.add_argument("--report", help="write the report here too")
    parser.add_argument("--shrink", metavar="OUT",
                        help="with --replay: write the shortest replay found to OUT")
    parser.add_argument("--shrink-trials", type=int, default=40)
    parser.add_argument("--reach", default=",".join(w for w in EXPECTED if w not in UNREACHABLE),
                        help="the windows a random run must give input to, by the names of the "
                        "report, comma-separated (all the studio shows by default)")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--io-faults", type=float, metavar="P",
                        help="fail each file operation in the studio's folder with probability "
                             "P (tools/soak/iofaults.py)")
    arguments = parser.parse_args()
    arguments.reach = [w.strip() for w in arguments.reach.split(",") if w.strip()]
    unknown = [w for w in arguments.reach if w not in EXPECTED or w in UNREACHABLE]
    if unknown:
        parser.error(f"--reach: no window the studio shows is named {', '.join(unknown)}")
    arguments.binary = os.path.abspath(arguments.binary)
    # Stopped from outside (a test's timeout, kill), the desktop and the studio go down too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    signal.signal(signal.SIGINT, signal.default_int_handler)

    if arguments.replay and arguments.shrink:
        seed, events = read_log(arguments.replay)
        with open(arguments.replay, encoding="utf-8") as f:
            notes = [line[2:].rstrip("\n") for line in f if line.startswith("# ")
                     and "SPDX" not in line]
        short = shrink(arguments, seed, events, arguments.shrink_trials)
        write_log(arguments.shrink, seed, short + [{"do": "end"}], note="\n".join(notes))
        print(f"{len(short)} events written to {arguments.shrink}")
        return
    if arguments.replay:
        seed, events = read_log(arguments.replay)
        plan = [(seed, events, len(events))]
        print(f"replaying {arguments.replay} (seed {seed}, {len(events)} events)")
    else:
        seed = arguments.seed or str(random.SystemRandom().randrange(10 ** 9))
        print(f"seed {seed}", flush=True)
        if arguments.events is None and arguments.minutes is None:
            arguments.events = 300
        plan = sessions(seed, arguments.events, arguments.session_events)

    soak = Soak(arguments)
    soak.outside_seen = set()
    faults = soak.run(plan)
    report = soak.report()
    # A replay plays one road; a random run must have given input to every window of its list.
    unreached = [] if arguments.replay or soak.stopped else soak.unreached()
    if unreached:
        report += "\nFAILED: never given input: " + ", ".join(unreached)
    print(report)
    if arguments.io_faults:
        report += "\n" + iofaults.summary(*soak.io_faults)
        print(report.splitlines()[-1])
    if arguments.report:
        with open(arguments.report, "w", encoding="utf-8") as f:
            f.write(report + "\n")
    sys.exit(1 if faults or unreached else 0)


if __name__ == "__main__":
    main()
