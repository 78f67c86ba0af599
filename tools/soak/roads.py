# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The author's roads to the studio's windows, walked now and then by the soak so that every
window of its list gets input within a short run, deep ones included (the events editor's row
menu, the new condition dialog and its category menus lie three and four steps from the main
window, and random weights rarely go there).

A road is the chain of windows an author passes, from the main window: the main window, the
object type chooser, the active object dialog, the frame number dialog, and so on. Every step
is an ordinary event of the soak, sent and logged as any other (a click on the control that
opens the next window, found through AT-SPI, or the studio's shortcut for it, or a key in an
open menu), so a replay plays it again like the rest. Which window the soak heads for is drawn
at random, weighted by how deep it lies and how seldom it was given input so far in the run; how
often a step of the road is taken instead of a random event grows with the windows not yet
reached and the events left to reach them, and stays small once every window was reached."""

import time

import inputs

# Where the author is: the window on top (or the menu open in it), by the names of the report.
MAIN = "main window"
ROW_MENU = "events editor row menu"
NEW_CONDITION = "new condition dialog"
CATEGORY_MENU = "condition category menu"
CHOOSER = "object type chooser"
MAP = "map editor"
ACTIVE = "active object dialog"
NUMBER = "frame number dialog"
FILE = "file dialog"
ERROR = "error box"
WORK_DIRECTORY = "working directory dialog"

# The windows an author passes on the road to each window of the list; FILE is reached from the
# map editor or from the active object dialog ("either" is settled when the goal is chosen).
EITHER = "either"
ROADS = {
    "main window: scenario editor": (MAIN,),
    "main window: level editor": (MAIN,),
    "main window: events editor": (MAIN,),
    "object type chooser": (MAIN, CHOOSER),
    "map editor: загрузка": (MAIN, CHOOSER, MAP),
    "map editor: составление": (MAIN, CHOOSER, MAP),
    "map editor: генератор": (MAIN, CHOOSER, MAP),
    "active object dialog": (MAIN, CHOOSER, ACTIVE),
    "frame number dialog": (MAIN, CHOOSER, ACTIVE, NUMBER),
    "events editor row menu": (MAIN, ROW_MENU),
    "new condition dialog": (MAIN, ROW_MENU, NEW_CONDITION),
    "condition category menu": (MAIN, ROW_MENU, NEW_CONDITION, CATEGORY_MENU),
    "working directory dialog": (MAIN, WORK_DIRECTORY),
    "file dialog": (MAIN, CHOOSER, EITHER, FILE),
    "error box": (MAIN, CHOOSER, EITHER, FILE, ERROR),
}
EDITOR_BUTTONS = {"main window: scenario editor": ("РСц", "ctrl+1"),
                  "main window: level editor": ("РУ", "ctrl+2"),
                  "main window: events editor": ("РСо", "ctrl+3")}
# The control that opens the next window and the shortcut that does the same (None: none).
DOORS = {(MAIN, CHOOSER): (("создать объект",), "ctrl+n"),
         (MAIN, WORK_DIRECTORY): (("Обзор",), "ctrl+o"),
         (MAIN, ROW_MENU): (("1", "Все события"), None),
         (CHOOSER, MAP): (("фоновый",), "ctrl+1"),
         (CHOOSER, ACTIVE): (("активный",), "ctrl+2"),
         (ACTIVE, NUMBER): (tuple(f"ячейка {n}" for n in range(1, 7)), None),
         (ACTIVE, FILE): (("загрузить изображение",), "ctrl+o"),
         (MAP, FILE): (("загрузить",), None)}
CATEGORY_PREFIX = "Условия: "

# How often a step of a road replaces a random event: at least this while windows of the list
# are unreached, at most that, and this once all were given input (so that the rarest still
# get some more, without the roads taking over a long run).
LEAST, MOST, SETTLED = 0.2, 0.85, 0.08
# Steps back to the main window from the deepest window.
BACK = 5
# Steps spent on one goal before another is drawn (a random event may keep undoing the road).
PATIENCE = 14
# Seconds a step that opens or closes a window waits for it at most.
SETTLE = 3


class Roads:
    def __init__(self, session, windows):
        self.session = session
        self.windows = [w for w in windows if w in ROADS]
        self.goal = None
        self.road = ()
        self.steps = 0
        self.reached_at_goal = 0
        self.screen = None    # the windows and popups before a step that opens or closes one
        self.opens = False

    # -- when, and where to ------------------------------------------------------------------

    def pressure(self):
        """The chance that the next choice is a step of a road."""
        soak = self.session.soak
        unreached = [w for w in self.windows if not soak.reached[w]]
        if not unreached:
            return SETTLED
        arguments = soak.arguments
        left = None
        if arguments.events is not None:
            left = arguments.events - soak.events
        if arguments.minutes is not None:
            # A run bounded by time should have reached them all by 60 % of its time.
            spent = soak.elapsed()
            rate = soak.events / spent if spent > 30 and soak.events else 2.5
            by_time = (0.6 * arguments.minutes * 60 - spent) * rate
            left = by_time if left is None else min(left, by_time)
        if left is None:
            left = self.session.count - self.session.index
        # Steps the unreached windows need at most, each walked from the main window, and the
        # steps back to it from wherever the author is.
        need = BACK + sum(len(ROADS[w]) + 1 for w in unreached)
        return min(MOST, max(LEAST, 2 * need / max(left, 1)))

    def _new_goal(self):
        soak, rng = self.session.soak, self.session.rng
        unreached = [w for w in self.windows if not soak.reached[w]]
        pool = unreached or self.windows
        if not pool:
            return None
        weights = [len(ROADS[w]) / (1 + soak.reached[w]) ** 2 for w in pool]
        goal = rng.choices(pool, weights=weights)[0]
        road = list(ROADS[goal])
        if EITHER in road:
            here = self._where()
            middle = here if here in (MAP, ACTIVE) else rng.choice([MAP, ACTIVE])
            road[road.index(EITHER)] = middle
        self.goal, self.road, self.steps = goal, tuple(road), 0
        self.reached_at_goal = soak.reached[goal]
        return goal

    def step(self):
        """The events of the next step of a road, or None for a random choice."""
        session = self.session
        soak, rng = session.soak, session.rng
        self._settle()
        if not self.windows or rng.random() >= self.pressure():
            return None
        if (self.goal is None or soak.reached[self.goal] > self.reached_at_goal
                or self.steps >= PATIENCE):
            if self._new_goal() is None:
                return None
        self.steps += 1
        here = self._where()
        self.opens = True
        events = self._toward(here)
        if events:
            if self.opens:
                self.screen = self._screen()
            if soak.arguments.verbose:
                print(f"road to {self.goal}: {here} -> {events}", flush=True)
        return events

    def _screen(self):
        session = self.session
        return (tuple((window.id, title) for window, title in session.desk.windows()),
                tuple(popup.id for popup in session.studio_popups()))

    def _settle(self):
        """After a step that opens or closes a window or a menu, waits a little for it, so
        that the next choice is made for the window the author now looks at."""
        if self.screen is None:
            return
        before, self.screen = self.screen, None
        deadline = time.monotonic() + SETTLE
        while time.monotonic() < deadline and self._screen() == before:
            time.sleep(0.05)
        self.session._observe(len(self.session.log) - 1)

    # -- where the author is ------------------------------------------------------------------

    def _where(self):
        session = self.session
        menus = session.studio_menus()
        if menus:
            return session.menu_name(menus[-1]) or "other menu"
        top = self._top()
        if top is None:
            return None
        name = session._name_of(top) or "other"
        for window in (MAIN, MAP):
            if name.startswith(window):
                return window
        return name

    def _top(self):
        session = self.session
        active = session._active_window(session._controls())
        return active[0].name if active else None

    def _nodes(self, names, role=None):
        """The showing controls of the window on top with one of the names."""
        session = self.session
        active = session._active_window(session._controls())
        if not active:
            return []
        return [n for n in active[1][1:] if n.name in names and (role is None or n.role == role)]

    # -- the steps ----------------------------------------------------------------------------

    def _toward(self, here):
        session = self.session
        road = self.road
        if here is None:
            return None
        if here not in road:
            return self._back(here)
        if here == MAIN and self._needs_editor():
            return self._editor(self._needs_editor())
        passing = self._editor_on_the_way() if here == MAIN else None
        if passing:
            return self._editor(passing)
        if here == road[-1]:
            return self._at(here)
        following = road[road.index(here) + 1]
        if here == ROW_MENU:
            return self._first_item()
        if here == NEW_CONDITION:
            return self._press(self._nodes_prefixed(CATEGORY_PREFIX), None, menu=True)
        if here == FILE and following == ERROR:
            return session.answer_file_dialog(session._active_window(session._controls()),
                                              {"hostile": 1})
        if here == MAP and following == FILE and session.map_page_now() != "загрузка":
            return self._page("загрузка")
        names, shortcut = DOORS[(here, following)]
        return self._press(self._nodes(names), shortcut, menu=following == ROW_MENU)

    def _first_item(self):
        """"новая строка", the row menu's first item of three: a click in its middle, or Down
        and Enter (Space chooses no item of a Qt menu)."""
        session, rng = self.session, self.session.rng
        menus = session.studio_menus()
        box = session._geometry(menus[-1]) if menus else None
        if box and box[2] > 4 and box[3] > 4 and rng.random() < 0.5:
            x = box[0] + int(box[2] * rng.uniform(0.2, 0.8))
            y = box[1] + int(box[3] * rng.uniform(0.1, 0.23))
            return [{"do": "click", "x": x, "y": y, "note": "a point of a menu"}]
        return [session.key("Down"), session.key(rng.choice(["Return", "KP_Enter"]))]

    def _needs_editor(self):
        """The editor the main window must show for the goal, if it shows another."""
        session = self.session
        top = self._top() or ""
        want = None
        if self.goal in EDITOR_BUTTONS:
            want = self.goal
        elif ROW_MENU in self.road:
            want = "main window: events editor"
        if want and session._name_of(top) != want:
            return want
        return None

    def _editor_on_the_way(self):
        """An editor of the main window not given input yet, when the road only passes the
        main window: the author may as well look at it on the way (now and then)."""
        session = self.session
        if len(self.road) < 2 or ROW_MENU in self.road or session.rng.random() < 0.5:
            return None
        shown = session._name_of(self._top() or "")
        unreached = [w for w in EDITOR_BUTTONS if not session.soak.reached[w] and w != shown]
        return session.rng.choice(unreached) if unreached else None

    def _editor(self, which):
        name, shortcut = EDITOR_BUTTONS[which]
        return self._press(self._nodes((name,)), shortcut)

    def _page(self, page):
        self.opens = False
        nodes = self._nodes((page,), "page tab")
        if not nodes:
            return [self.session.key(self.session.rng.choice(["ctrl+Tab", "ctrl+Next"]))]
        return self.session.click_node(self.session.rng.choice(nodes), "click")

    def _nodes_prefixed(self, prefix):
        session = self.session
        active = session._active_window(session._controls())
        return [n for n in active[1][1:] if n.name.startswith(prefix)] if active else []

    def _press(self, nodes, shortcut, menu=False):
        """A click on one of the nodes (any button where a menu opens on any), or the
        shortcut; when the nodes are scrolled out of view and there is no shortcut, the wheel
        turned back over the window."""
        session, rng = self.session, self.session.rng
        if nodes and (shortcut is None or rng.random() < 0.7):
            events = self._click_shown(rng.choice(nodes))
            if events:
                if menu and rng.random() < 0.3:
                    events[0]["button"] = rng.choice([2, 3])
                return events
        if shortcut:
            return [session.key(shortcut)]
        if nodes:
            return self._scroll_back()
        return None

    def _click_shown(self, node):
        """A click at a point of the node that reaches it, or None."""
        session = self.session
        reader = session.reader
        box = reader.extents(node)
        active = session._active_window(session._controls())
        if not box or box[2] <= 0 or box[3] <= 0 or not active:
            return None
        for _ in range(4):
            x, y = session._inside(box)
            if reader.at_point(active[0], x, y) == (node.bus_name, node.path):
                return [{"do": "click", "x": x, "y": y,
                         "note": f"{node.role} {node.name!r} in {node.window!r}"}]
        return None

    def _scroll_back(self):
        session = self.session
        active = session._active_window(session._controls())
        box = session.reader.extents(active[0]) if active else None
        self.opens = False
        if not box or box[2] <= 0 or box[3] <= 0:
            return None
        x, y = box[0] + box[2] // 2, box[1] + box[3] // 2
        return [{"do": "wheel", "x": x, "y": y, "turn": -5,
                 "note": f"a point of {active[0].name!r}"}]

    def _at(self, here):
        """Input for the goal's own window."""
        session, rng = self.session, self.session.rng
        self.opens = False
        if here in (ROW_MENU, CATEGORY_MENU):
            return [session.key(rng.choice(["Down", "Up", "Right", "Left", "Down"]))]
        if here == MAP:
            page = self.goal.split(": ", 1)[1] if self.goal.startswith(MAP + ":") else None
            if page and session.map_page_now() != page:
                return self._page(page)
        tree = session._controls()
        active = session._active_window(tree)
        if active and rng.random() < 0.7:
            node = session.pick_control([active], active)
            if node is not None:
                return session.click_node(node, "click")
        return [session.key(rng.choice(inputs.NAVIGATION[:9]))]

    def _back(self, here):
        """A step back towards the main window: the window on top closed, the menu left."""
        session, rng = self.session, self.session.rng
        if here in (ROW_MENU, CATEGORY_MENU, "other menu"):
            return [session.key("Escape")]
        if here == ERROR:
            return [session.key(rng.choice(["Return", "Escape", "space"]))]
        top = self._top()
        if top and rng.random() < 0.4:
            return [{"do": "close", "title": top}]
        return [session.key("Escape")]
