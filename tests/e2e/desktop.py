# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A real desktop for the built studio: an X server of our own (Xvfb on a free display),
optionally a window manager (openbox, or another of WINDOW_MANAGERS), and the `pelmora` binary
started in a scratch folder with a copy of the shipped pictures. Windows are found and measured
through the X server, input goes through xdotool, as a person's would."""

import argparse
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time

from Xlib import X, Xatom, display, error, protocol

SCREEN = (1280, 1024)

# The window managers a Linux author may run, as Debian installs them: the command, whether it
# reads its settings through a session bus, the settings written into the run's own home first,
# and whether it answers a request for frame extents (wm_sync waits a while where it does not).
# Panels and task bars are left out, so that a maximised window covers the screen.
WINDOW_MANAGERS = {
    "openbox": {"command": ["openbox", "--sm-disable"]},
    "metacity": {"command": ["metacity", "--sm-disable", "--no-composite"]},
    "xfwm4": {"command": ["xfwm4", "--compositor=off", "--sm-client-disable"], "bus": True},
    "kwin": {"command": ["kwin_x11"], "bus": True, "answers": False,
             "files": {".config/kwinrc": "[Compositing]\nEnabled=false\n"}},
    # KDE's strictest focus stealing prevention: no window takes the keyboard unasked.
    "kwin-strict": {"command": ["kwin_x11"], "bus": True, "answers": False,
                    "files": {".config/kwinrc": "[Compositing]\nEnabled=false\n\n"
                                                "[Windows]\nFocusStealingPreventionLevel=4\n"}},
    # A tiling window manager: it tiles normal windows and floats dialogs.
    "i3": {"command": ["i3", "-c", "{home}/.config/i3/config"],
           "files": {".config/i3/config": "# i3 config file (v4)\nfont pango:monospace 8\n"}},
    "fluxbox": {"command": ["fluxbox", "-rc", "{home}/.fluxbox/init"], "answers": False,
                "files": {".fluxbox/init": "session.screen0.toolbar.visible: false\n"}},
    "icewm": {"command": ["icewm"], "files": {".icewm/preferences": "ShowTaskBar=0\n"}},
}


def parse_test_arguments(add_own=None):
    """The arguments every desktop test takes (the binary, the pictures, the window manager,
    the artifacts folder, whether terminal output is allowed), and its own through add_own."""
    parser = argparse.ArgumentParser()
    if add_own:
        add_own(parser)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--images")
    parser.add_argument("--own-folder", action="store_true",
                        help="the binary is the installed `pelmora` command, started as the "
                             "desktop menu starts it, with a fresh HOME")
    parser.add_argument("--wm", choices=["none", *WINDOW_MANAGERS], default="none")
    parser.add_argument("--artifacts")
    parser.add_argument("--allow-output", action="store_true")
    arguments = parser.parse_args()
    if not arguments.images and not arguments.own_folder:
        parser.error("--images is needed unless the command brings its own (--own-folder)")
    if arguments.artifacts:
        os.makedirs(arguments.artifacts, exist_ok=True)
    return arguments


class Timeout(AssertionError):
    pass


def poll(what, probe, timeout=20.0, interval=0.05):
    """Calls probe until it returns something true; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(interval)


class StackingWatch:
    """The X server's stacking order of its top-level windows (a window manager's frames, or
    unframed windows) and the window with the keyboard, from start() to stop(), on a connection
    of its own. The order is kept from the server's own news of each change (a restack, a window
    made, gone or reparented), so a window raised for a moment is seen however short the moment;
    the keyboard is read again whenever a top-level window gains or loses it. One sample a
    change: the watch waits on the server instead of asking it over and over."""

    def __init__(self, display_name):
        self.x = display.Display(display_name)
        self.root = self.x.screen().root
        self.samples = []  # (top-level ids from the bottom up, id of the focus window)
        self.mismatch = None  # the order kept and the server's at stop(), when they differ
        self._stack = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def start(self):
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._stack = [child.id for child in self.root.query_tree().children]
        for window_id in self._stack:
            self._watch_focus(window_id)
        self._sample()
        self._thread.start()
        return self

    def _watch_focus(self, window_id):
        window = self.x.create_resource_object("window", window_id)
        window.change_attributes(event_mask=X.FocusChangeMask, onerror=error.CatchError())

    def _sample(self):
        focus = self.x.get_input_focus().focus
        self.samples.append((list(self._stack), getattr(focus, "id", focus)))

    def _place(self, window_id, above):
        """Puts the window just above the sibling `above` (0: at the bottom)."""
        if window_id in self._stack:
            self._stack.remove(window_id)
        where = self._stack.index(above) + 1 if above in self._stack else 0
        self._stack.insert(where, window_id)

    def _apply(self, event):
        """Brings the order kept up to date with one event; True when the sample may differ."""
        root = self.root.id
        if event.type == X.CreateNotify and event.parent.id == root:
            if event.window.id not in self._stack:
                self._stack.append(event.window.id)
            self._watch_focus(event.window.id)
        elif event.type == X.DestroyNotify:
            if event.window.id in self._stack:
                self._stack.remove(event.window.id)
        elif event.type == X.ReparentNotify:
            if event.parent.id == root:
                if event.window.id not in self._stack:
                    self._stack.append(event.window.id)
                self._watch_focus(event.window.id)
            elif event.window.id in self._stack:
                self._stack.remove(event.window.id)
        elif event.type == X.ConfigureNotify and event.window.id in self._stack:
            self._place(event.window.id, getattr(event.above_sibling, "id", 0))
        elif event.type == X.CirculateNotify and event.window.id in self._stack:
            self._stack.remove(event.window.id)
            if event.place == X.PlaceOnTop:
                self._stack.append(event.window.id)
            else:
                self._stack.insert(0, event.window.id)
        elif event.type not in (X.FocusIn, X.FocusOut):
            return False
        return True

    def _run(self):
        while not self._stop.is_set():
            if not self.x.pending_events():
                # A short wait, so that stop() is heard; the server's news wakes it at once.
                select.select([self.x.fileno()], [], [], 0.05)
                continue
            while self.x.pending_events():
                if self._apply(self.x.next_event()):
                    self._sample()

    def stop(self):
        self._stop.set()
        self._thread.join()
        while self.x.pending_events():
            if self._apply(self.x.next_event()):
                self._sample()
        server = [child.id for child in self.root.query_tree().children]
        if server != self._stack:
            self.mismatch = (list(self._stack), server)
            focus = self.x.get_input_focus().focus
            self.samples.append((server, getattr(focus, "id", focus)))
        self.x.close()
        return self.samples


class Desktop:
    """An X server with or without a window manager; use as a context manager."""

    def __init__(self, window_manager=None, artifacts=None, accessibility=False, scale=1.0):
        self.window_manager = window_manager
        self.artifacts = artifacts
        # A scaled desktop publishes its scale as Xft.dpi in the X resources (96 dpi a pixel
        # to a point); Qt 6 turns it into the windows' device pixel ratio. Points of a window
        # given to the methods below are in its own (unscaled) pixels.
        self.scale = scale
        # A session bus of our own through which the studio offers its windows to assistive
        # technology, and the tests read what a screen reader would.
        self.accessibility = accessibility
        self._a11y = None
        self._processes = []
        self.studio = None
        self.folder = None
        self.home = None

    # -- the server -------------------------------------------------------------------------

    def __enter__(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self._processes.append(server)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        # A home of this run's own, removed at its end: nothing the studio, the window manager
        # or the session bus would keep there reaches the home of whoever runs the tests.
        self.home = tempfile.mkdtemp(prefix="pelmora-e2e-home-")
        self.env = dict(os.environ, DISPLAY=self.name, HOME=self.home)
        for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                         "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                         "XDG_STATE_HOME"):
            self.env.pop(variable, None)
        self.x = display.Display(self.name)
        self.root = self.x.screen().root
        if self.scale != 1.0:
            self.root.change_property(self.atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                      f"Xft.dpi:\t{round(96 * self.scale)}\n".encode())
            self.x.sync()
        try:
            self._start_session()
        except BaseException:
            self.__exit__(None, None, None)  # no server nor window manager left behind
            raise
        return self

    def _start_session(self):
        manager = WINDOW_MANAGERS.get(self.window_manager) if self.window_manager else None
        if self.accessibility or (manager and manager.get("bus")):
            self._start_session_bus()
        if self.accessibility:
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if manager:
            for path, text in manager.get("files", {}).items():
                path = os.path.join(self.home, path)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as settings:
                    settings.write(text.format(home=self.home))
            command = [part.format(home=self.home) for part in manager["command"]]
            self._processes.append(subprocess.Popen(
                command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            poll(f"{self.window_manager} to manage the screen", self._wm_running)
            self.wm_sync(timeout=20.0, starting=True)
            # A window shown before the studio starts is none of its own: fluxbox's helper
            # says in one that it found no program to set the wallpaper with, and Alt+Tab
            # would go there. Its program is sent away.
            shown = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
            for window in (shown.value if shown is not None else []):
                self.x.create_resource_object("window", window).kill_client()
            self.x.sync()

    def _start_session_bus(self):
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._processes.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def __exit__(self, kind, error, trace):
        if error is not None and self.artifacts:
            try:
                self.screenshot(os.path.join(self.artifacts, "failure.png"))
            except Exception:  # the picture is a help, not the verdict
                pass
        if self.studio and self.studio.poll() is None:
            self.studio.kill()
            self.studio.wait()
        if self._a11y is not None:
            self._a11y.close()
        for process in reversed(self._processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
        return False

    def _wm_running(self):
        check = self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
        return check is not None and len(check.value) > 0

    def atom(self, name):
        return self.x.intern_atom(name)

    # -- the studio -------------------------------------------------------------------------

    def start_studio(self, binary, images, prepare=None, extra_env=None, folder=None):
        """Starts the binary in a scratch folder holding a copy of images/ (`folder`, made by
        the caller, or a new one); prepare(folder) runs first. Returns the folder."""
        self.folder = folder or tempfile.mkdtemp(prefix="pelmora-e2e-")
        shutil.copytree(images, os.path.join(self.folder, "images"),
                        ignore=shutil.ignore_patterns("generator", "CMakeLists.txt"))
        if prepare:
            prepare(self.folder)
        self._launch([binary], self.folder, dict(self.env, **(extra_env or {})))
        return self.folder

    def start_own_folder(self, command, prepare=None):
        """Starts the `pelmora` command as the desktop menu does (--own-folder) with a fresh
        HOME, so the studio works in HOME/Pelmora with the shipped pictures the command copies
        there; prepare(folder) runs first. Returns that folder."""
        self.folder = tempfile.mkdtemp(prefix="pelmora-home-")
        work = os.path.join(self.folder, "Pelmora")
        os.makedirs(work)
        if prepare:
            prepare(work)
        self._launch([command, "--own-folder"], self.folder, dict(self.env, HOME=self.folder))
        return work

    def _launch(self, command, cwd, env):
        # Leaks are the unit tests' business; here only what the author would see counts.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.stdout = open(os.path.join(self.folder, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(self.folder, "stderr.txt"), "wb")
        self.studio = subprocess.Popen(command, cwd=cwd, env=env,
                                       stdout=self.stdout, stderr=self.stderr)

    def studio_output(self):
        """What the studio printed so far: (stdout, stderr)."""
        self.stdout.flush()
        self.stderr.flush()
        with open(self.stdout.name, "rb") as out, open(self.stderr.name, "rb") as err:
            return out.read(), err.read()

    def wait_exit(self, timeout=20.0):
        poll("the studio to end", lambda: self.studio.poll() is not None, timeout)
        return self.studio.returncode

    # -- windows ----------------------------------------------------------------------------

    def _title(self, window):
        try:
            name = window.get_full_property(self.atom("_NET_WM_NAME"),
                                            self.atom("UTF8_STRING"))
            if name is not None:
                value = name.value
                return value.decode("utf-8") if isinstance(value, bytes) else value
            name = window.get_wm_name()
            return name.decode("latin-1") if isinstance(name, bytes) else name
        except Exception:  # the window went away while we looked
            return None

    def _clients(self, parent):
        """Viewable windows with a title, depth first (a window manager reparents them)."""
        try:
            children = parent.query_tree().children
        except Exception:
            return
        for child in children:
            try:
                attributes = child.get_attributes()
            except Exception:
                continue
            if attributes.map_state != X.IsViewable:
                continue
            if self.window_manager is not None:
                # A window manager marks the windows it manages with WM_STATE; its own frames
                # may bear titles and be override-redirect (icewm's).
                try:
                    managed = child.get_full_property(self.atom("WM_STATE"),
                                                      self.atom("WM_STATE")) is not None
                except Exception:
                    continue
                # Qt marks its popups with WM_STATE too. A file dialog's completion list, still
                # on the screen while the studio loads what was chosen, thus looked like a window
                # titled with the application's name (Qt's title for an untitled window).
                popup = attributes.override_redirect
                title = self._title(child) if managed and not popup else None
                if title:
                    yield child, title
                elif not managed:
                    yield from self._clients(child)
                continue
            # Menus, completion lists and tooltips are popups, not windows of their own.
            if attributes.override_redirect:
                continue
            title = self._title(child)
            if title:
                yield child, title
            else:
                yield from self._clients(child)

    def title(self, window):
        return self._title(window)

    def windows(self):
        return [(window, title) for window, title in self._clients(self.root)]

    def find(self, title, exact=False):
        for window, shown in self.windows():
            if (shown == title) if exact else shown.startswith(title):
                return window
        return None

    def wait_window(self, title, exact=False, timeout=20.0):
        return poll(f"a window titled {title!r}", lambda: self.find(title, exact), timeout)

    def is_shown(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except Exception:  # destroyed
            return False

    def wait_closed(self, window, timeout=20.0):
        poll(f"the window {self._title(window)!r} to close",
             lambda: not self.is_shown(window), timeout)

    def client_rect(self, window):
        """The client area on the screen: (x, y, width, height)."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def frame_extents(self, window):
        """The frame the window manager draws around the window: (left, right, top, bottom)."""
        extents = window.get_full_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        return tuple(extents.value) if extents is not None else (0, 0, 0, 0)

    def outer_rect(self, window):
        """The outer frame on the screen: (x, y, width, height)."""
        x, y, width, height = self.client_rect(window)
        if self.window_manager is not None and window.get_full_property(
                self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL) is None:
            # A window manager that does not publish the frame (i3 on a floating window): the
            # window it put the client in.
            frame = self._top_level(window)
            geometry = frame.get_geometry()
            return (geometry.x, geometry.y, geometry.width + 2 * geometry.border_width,
                    geometry.height + 2 * geometry.border_width)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def watch_new_windows(self):
        """Records from now on how every new window is mapped, moved and resized, as the X
        server reports it (call before starting the studio; changes_after_first_map reads it)."""
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self._record = []

    def _drain(self):
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.CreateNotify:
                # Its own moves within a window manager's frame reach only the window itself.
                # A window gone already is no error of the studio's.
                event.window.change_attributes(event_mask=X.StructureNotifyMask,
                                               onerror=error.CatchError(error.BadWindow))
            if event.type in (X.CreateNotify, X.ConfigureNotify, X.MapNotify):
                self._record.append(event)

    def changes_after_first_map(self, title, watch=2.0, timeout=20.0):
        """Every move or resize of the window of that title (or of the frame that holds it)
        from its first map on, as (window id, geometry before, geometry after), watched for
        `watch` seconds after the window appears; with the window."""
        def found():
            self._drain()
            return self.find(title)

        window = poll(f"a window titled {title!r}", found, timeout, interval=0.01)
        deadline = time.monotonic() + watch
        while time.monotonic() < deadline:
            self._drain()
            time.sleep(0.01)
        watched = {window.id, self._top_level(window).id}
        geometry, mapped, changes = {}, set(), []
        for event in self._record:
            if event.window.id not in watched:
                continue
            # A window manager tells a client where its frame put it by a sent configure event;
            # only the server's own report is a change.
            if event.type == X.ConfigureNotify and event.send_event:
                continue
            now = (event.x, event.y, event.width, event.height) if event.type != X.MapNotify \
                else geometry.get(event.window.id)
            before = geometry.get(event.window.id)
            if event.type == X.MapNotify:
                mapped.add(event.window.id)
            elif event.window.id in mapped and now != before:
                changes.append((event.window.id, before, now))
            geometry[event.window.id] = now
        return window, changes

    def settled_outer_rect(self, window, timeout=5.0):
        """The outer frame once it stopped changing (a window manager frames a new window a
        moment after it appears)."""
        seen = []

        def steady():
            seen.append(self.outer_rect(window))
            return len(seen) >= 6 and len(set(seen[-6:])) == 1

        try:
            poll("the window to settle", steady, timeout)
        except Timeout:
            pass
        return seen[-1]

    # -- input ------------------------------------------------------------------------------

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def on_screen(self, window, x, y):
        """The screen point of the point (x, y) of the window's client area."""
        left, top, _, _ = self.client_rect(window)
        return (left + round(x * self.scale), top + round(y * self.scale))

    def click(self, window, x, y):
        """A left click at (x, y) of the window's client area."""
        x, y = self.on_screen(window, x, y)
        self._xdotool("mousemove", "--sync", str(x), str(y))
        self._xdotool("click", "1")

    def type_text(self, text):
        self._xdotool("type", "--delay", "5", text)

    def key(self, *keys):
        self._xdotool("key", *keys)

    def focus(self, window):
        """Gives the window the keyboard, once it can take it. A failure names the window that
        held the keyboard at the end and what xdotool said."""
        last = {}
        try:
            poll("the window to take the keyboard", lambda: self._try_focus(window, last),
                 timeout=10)
        except Timeout as timeout:
            raise Timeout(f"{timeout}: {self._title(window)!r} (0x{window.id:x}) never held it; "
                          f"{last.get('holder')} did, xdotool exit {last.get('status')}: "
                          f"{last.get('said')!r}") from None

    def _try_focus(self, window, last):
        run = subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)],
                             env=self.env, capture_output=True, timeout=5)
        focused = self.x.get_input_focus().focus
        focused_id = getattr(focused, "id", focused)
        holder = self.top_level_id(focused_id)
        last.update(status=run.returncode, said=run.stderr.decode(errors="replace").strip(),
                    holder=f"0x{focused_id:x}" + (f" in 0x{holder:x}" if holder else "")
                    if isinstance(focused_id, int) else repr(focused_id))
        if run.returncode != 0:
            return False
        return focused == window or focused_id == window.id

    def accept_file_dialog(self, dialog, attempts=3):
        """Presses Return in Qt's file dialog until it closes, as the author would. On a slow
        machine the name box's completion list may open just as Return is pressed, and that
        Return only closes the list. Fails when the dialog outlasts the attempts."""
        for _ in range(attempts - 1):
            self.key("Return")
            try:
                self.wait_closed(dialog, timeout=10)
                return
            except Timeout:
                print(f"note: the file dialog stayed up after Return ({len(self.popups())}"
                      " popups shown), Return again")
                self.focus(dialog)
        self.key("Return")
        self.wait_closed(dialog)

    def close(self, window):
        """Asks the window to close, as its close box would."""
        protocols = self.atom("WM_PROTOCOLS")
        message = protocol.event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.x.flush()

    def screenshot(self, path):
        from PIL import Image

        width, height = SCREEN
        raw = self.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX").save(path)

    # -- more of what a person sees -----------------------------------------------------------

    def popups(self):
        """Shown popups (menus, completion and combo box lists): viewable override-redirect
        windows at the top of the screen's stack."""
        shown = []
        for child in self.root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except Exception:
                continue
            if attributes.map_state == X.IsViewable and attributes.override_redirect:
                shown.append(child)
        return shown

    def wm_sync(self, timeout=10.0, starting=False):
        """Returns once the window manager has handled what reached it before: it answers a
        request for the frame extents of a window of ours in turn with the rest (a click it
        takes to move the keyboard, a closed window whose frame it takes down). A window
        manager `starting` may announce itself before it listens: the request is sent again
        until it answers."""
        if self.window_manager is None:
            return
        if not WINDOW_MANAGERS[self.window_manager].get("answers", True):
            self.x.sync()
            time.sleep(1.0 if starting else 0.5)
            return
        probe = self.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent, X.InputOutput,
                                        X.CopyFromParent)
        extents = self.atom("_NET_FRAME_EXTENTS")
        try:
            message = protocol.event.ClientMessage(
                window=probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                data=(32, [0, 0, 0, 0, 0]))
            sent = [0.0]

            def answered():
                if time.monotonic() - sent[0] > (0.2 if starting else timeout):
                    self.root.send_event(message, event_mask=(X.SubstructureRedirectMask
                                                              | X.SubstructureNotifyMask))
                    self.x.sync()
                    sent[0] = time.monotonic()
                return probe.get_full_property(extents, Xatom.CARDINAL) is not None

            poll("the window manager to catch up", answered, timeout)
        finally:
            probe.destroy()
            self.x.flush()

    def watch_stacking(self):
        """Starts a StackingWatch of this desktop."""
        return StackingWatch(self.name).start()

    def top_level(self, window):
        """The child of the root that holds the window (public face of _top_level)."""
        return self._top_level(window)

    def top_level_id(self, window_id):
        """The id of the child of the root that holds the window of that id; None when the
        window is gone or is none."""
        if not isinstance(window_id, int) or window_id <= 1:  # None or PointerRoot
            return None
        try:
            return self._top_level(self.x.create_resource_object("window", window_id)).id
        except Exception:
            return None

    def focus_top_level(self):
        """The id of the top-level window that holds the keyboard now."""
        focus = self.x.get_input_focus().focus
        return self.top_level_id(getattr(focus, "id", focus))

    def _top_level(self, window):
        """The child of the root that holds the window (the window manager's frame, or the
        window itself without one)."""
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                return window
            window = parent

    def wait_uncovered(self, window, x, y, timeout=20.0):
        """Waits until the point (x, y) of the window's client area is the window's to take:
        no other window, nor what is left of a closing one's frame, lies over it."""
        point = self.on_screen(window, x, y)
        own = self._top_level(window).id

        def uppermost():
            for child in reversed(self.root.query_tree().children):  # the top of the stack first
                try:
                    attributes = child.get_attributes()
                    # Windows that only take input (kwin's screen edges) show nothing.
                    if attributes.map_state != X.IsViewable or attributes.win_class == X.InputOnly:
                        continue
                    geometry = child.get_geometry()
                except Exception:
                    continue
                if (geometry.x <= point[0] < geometry.x + geometry.width + 2 * geometry.border_width
                        and geometry.y <= point[1] < geometry.y + geometry.height
                        + 2 * geometry.border_width):
                    return child.id == own
            return False

        poll(f"{point} to be uncovered on the window {self._title(window)!r}", uppermost,
             timeout)

    def grab(self, window, x, y, width, height):
        """The pixels of a rectangle of the window's client area, as a PIL picture."""
        from PIL import Image

        left, top, _, _ = self.client_rect(window)
        raw = self.root.get_image(left + x, top + y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")

    def accessible_texts(self, title, timeout=20.0):
        """What a screen reader reads in the studio's window of that title: the names of the
        window's accessible objects (a label's text, a button's caption), depth first. Needs
        a desktop made with accessibility=True."""
        return [name for _, name, _ in self.accessible_objects(title, timeout)]

    def accessible_objects(self, title, timeout=20.0):
        """The accessible objects of the studio's window of that title, depth first, as
        (role, name, text): the text is what an entry box holds, None for other objects."""
        import dbus

        if self._a11y is None:
            session = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])
            address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
                dbus_interface="org.a11y.Bus")
            session.close()
            self._a11y = dbus.bus.BusConnection(str(address))

        def children(node):
            obj = self._a11y.get_object(node[0], node[1], introspect=False)
            # A child that is gone by the time it is asked for comes back as the null object
            # (Qt's file dialog has such in its views).
            return [(str(name), str(path)) for name, path in
                    obj.GetChildren(dbus_interface="org.a11y.atspi.Accessible")
                    if str(path) != "/org/a11y/atspi/null"]

        def name(node):
            obj = self._a11y.get_object(node[0], node[1], introspect=False)
            return str(obj.Get("org.a11y.atspi.Accessible", "Name",
                               dbus_interface="org.freedesktop.DBus.Properties"))

        def showing(node):
            obj = self._a11y.get_object(node[0], node[1], introspect=False)
            states = obj.GetState(dbus_interface="org.a11y.atspi.Accessible")
            return bool(states[0] & (1 << 25))  # the state "showing": hidden windows are listed

        def window():
            # The studio registers a moment after it starts, and a new window after it shows.
            try:
                for application in children(("org.a11y.atspi.Registry",
                                             "/org/a11y/atspi/accessible/root")):
                    for top in children(application):
                        if name(top) == title and showing(top):
                            return [top]
            except dbus.exceptions.DBusException:
                pass
            return None

        def described(node):
            obj = self._a11y.get_object(node[0], node[1], introspect=False)
            role = str(obj.GetRoleName(dbus_interface="org.a11y.atspi.Accessible"))
            text = None
            if role == "text":
                text = str(obj.GetText(0, -1, dbus_interface="org.a11y.atspi.Text"))
            return (role, name(node), text)

        found = []
        pending = poll(f"a window titled {title!r} for assistive technology", window, timeout)
        while pending:
            node = pending.pop(0)
            found.append(described(node))
            pending[:0] = children(node)
        return found
