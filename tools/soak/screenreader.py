# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the soak learns of the studio through AT-SPI, as a screen reader would: its showing
windows and their controls with their places on the screen, an error box's words, and whether
the studio answers at all. Every call has a deadline: a studio that does not answer is hung."""

import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
SHOWING, SELECTED, MODAL, ACTIVE, EDITABLE = 25, 23, 16, 1, 7
# A grid's cells and a long list's items are reached by points inside the grid or the list.
CELL_ROLES = ("table cell", "cell")
MAX_CHILDREN = 60


class NoAnswer(Exception):
    """The studio did not answer an accessibility query within its deadline."""


class Node:
    __slots__ = ("bus_name", "path", "role", "name", "states", "window")

    def __init__(self, bus_name, path, role, name, states, window):
        self.bus_name, self.path = bus_name, path
        self.role, self.name, self.states, self.window = role, name, states, window

    def has(self, state):
        return bool(self.states[state // 32] & (1 << (state % 32)))

    def __repr__(self):
        return f"{self.role} {self.name!r}"


class ScreenReader:
    def __init__(self, address):
        self.bus = dbus.bus.BusConnection(address)
        self.app = None

    def close(self):
        self.bus.close()

    def _call(self, bus_name, path, interface, method, *arguments, timeout=2.0):
        proxy = self.bus.get_object(bus_name, path, introspect=False)
        try:
            return getattr(proxy, method)(*arguments, dbus_interface=interface, timeout=timeout)
        except dbus.exceptions.DBusException as failure:
            if failure.get_dbus_name() == "org.freedesktop.DBus.Error.NoReply":
                raise NoAnswer(f"{method} on {path}") from failure
            raise

    def _property(self, bus_name, path, name, timeout=2.0):
        return self._call(bus_name, path, "org.freedesktop.DBus.Properties", "Get", ACCESSIBLE,
                          name, timeout=timeout)

    def find_application(self, timeout=60.0):
        """Waits for the studio to introduce itself to the registry."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                applications = self._call("org.a11y.atspi.Registry",
                                          "/org/a11y/atspi/accessible/root", ACCESSIBLE,
                                          "GetChildren")
            except dbus.exceptions.DBusException:
                applications = []
            for bus_name, path in applications:
                self.app = (str(bus_name), str(path))
                return self.app
            time.sleep(0.1)
        raise NoAnswer("the studio never reached the accessibility registry")

    def ping(self, timeout=2.0):
        """The studio's top-level objects; the question every event is followed by."""
        started = time.monotonic()
        tops = self._call(*self.app, ACCESSIBLE, "GetChildren", timeout=timeout)
        return [(str(b), str(p)) for b, p in tops], time.monotonic() - started

    def describe(self, bus_name, path, window):
        role = str(self._call(bus_name, path, ACCESSIBLE, "GetRoleName"))
        name = str(self._property(bus_name, path, "Name"))
        states = [int(s) for s in self._call(bus_name, path, ACCESSIBLE, "GetState")]
        return Node(bus_name, path, role, name, states, window)

    def showing_windows(self):
        windows = []
        for bus_name, path in self.ping()[0]:
            try:
                node = self.describe(bus_name, path, None)
            except dbus.exceptions.DBusException as failure:
                if isinstance(failure, NoAnswer):
                    raise
                continue  # gone while we looked
            if node.has(SHOWING):
                node.window = node.name
                windows.append(node)
        return windows

    def controls(self, window, limit=400):
        """The showing objects of a window, depth first; a grid's cells are left out."""
        found, pending = [], [window]
        while pending and len(found) < limit:
            node = pending.pop(0)
            found.append(node)
            if node.role in CELL_ROLES:
                continue
            try:
                children = self._call(node.bus_name, node.path, ACCESSIBLE, "GetChildren")
            except NoAnswer:
                raise
            except dbus.exceptions.DBusException:
                continue
            described = []
            for bus_name, path in list(children)[:MAX_CHILDREN]:
                try:
                    child = self.describe(str(bus_name), str(path), window.name)
                except NoAnswer:
                    raise
                except dbus.exceptions.DBusException:
                    continue
                if child.has(SHOWING) and child.role not in CELL_ROLES:
                    described.append(child)
            pending[:0] = described
        return found

    def extents(self, node):
        """The node's rectangle on the screen (x, y, width, height), or None."""
        try:
            x, y, w, h = self._call(node.bus_name, node.path, "org.a11y.atspi.Component",
                                    "GetExtents", dbus.UInt32(0))
        except NoAnswer:
            raise
        except dbus.exceptions.DBusException:
            return None
        return int(x), int(y), int(w), int(h)

    def at_point(self, window, x, y):
        """The (bus name, path) of the deepest object of the window at the screen point: what
        a click there reaches, a control scrolled out of its view not being it."""
        try:
            found = self._call(window.bus_name, window.path, "org.a11y.atspi.Component",
                               "GetAccessibleAtPoint", dbus.Int32(x), dbus.Int32(y),
                               dbus.UInt32(0))
        except NoAnswer:
            raise
        except dbus.exceptions.DBusException:
            return None
        return str(found[0]), str(found[1])

    def words(self, window):
        """Everything a screen reader reads in a window: names, and the text of text objects."""
        said = []
        for node in self.controls(window):
            if node.name:
                said.append(node.name)
            if node.role in ("text", "label"):
                try:
                    said.append(str(self._call(node.bus_name, node.path, "org.a11y.atspi.Text",
                                               "GetText", 0, -1)))
                except NoAnswer:
                    raise
                except dbus.exceptions.DBusException:
                    pass
        return said
