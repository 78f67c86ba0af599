# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The screen reader Orca listening to a Desktop through AT-SPI, as a blind author's would:
the accessibility bus of the desktop's session, Orca with a settings folder of its own, its
speech written to its debug file rather than to a synthesizer. What it says is read back from
that file, utterance by utterance."""

import datetime
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile

from desktop import Timeout, poll

CUSTOMIZATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca",
                              "orca-customizations.py")

# "12:00:00.000000 - SPEECH OUTPUT: 'Рабочая директория text.'{'established': False}"; a
# pressed key is echoed with a space before its voice: "SPEECH OUTPUT: 'tab ' {...}"; a
# message gives a list of voices: "SPEECH OUTPUT: 'Атака'[{...}]".
UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?[\[{].*$")
# Key names of modifiers in Orca's log of key events ("Shift_L", "Control_R"): typing counts
# the other keys.
MODIFIERS = ("Shift", "Control", "Alt", "Super", "Meta", "ISO_Level3")


def own_process_space():
    """The command that starts Orca where it sees no other process: Orca will not start while it
    finds another Orca of the same user (by name, in /proc), and would be told to end it, so the
    tests' Orca runs in a PID namespace of its own, with its own /proc, and never sees the Orca
    of the person running the tests. Root needs nothing more; another user also takes a user
    namespace, inside which it is root. Whatever the namespace's first process, it is killed
    with the unshare process. Where the machine gives no namespace (a container without the
    right), an empty command: Orca starts as it is, which works while no other Orca runs."""
    command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.getuid() != 0:
        command[1:1] = ["--user", "--map-root-user"]
    try:
        probe = subprocess.run([*command, "true"], capture_output=True, text=True)
    except OSError as error:
        probe = subprocess.CompletedProcess(command, 1, "", str(error))
    if probe.returncode != 0:
        print(f"NOTE: no PID namespace for Orca ({' '.join(command)}: "
              f"{probe.stderr.strip()}); it will not start beside another Orca of this user")
        return []
    return command


def spoken_at(line):
    """The time of a line of Orca's log ("12:00:00.000000 - SPEECH OUTPUT: ..."), today, as
    seconds since the epoch; None for a line without one. A time just before midnight read
    just after it is yesterday's."""
    try:
        clock = datetime.datetime.strptime(line[:15], "%H:%M:%S.%f").time()
    except ValueError:
        return None
    now = datetime.datetime.now()
    at = datetime.datetime.combine(now.date(), clock)
    if at > now + datetime.timedelta(hours=1):
        at -= datetime.timedelta(days=1)
    return at.timestamp()


class ScreenReader:
    """Orca on the desktop's session bus; use as a context manager inside the Desktop's, before
    the studio starts (the studio offers its windows on the accessibility bus started here)."""

    def __init__(self, desk, artifacts=None):
        self.desk = desk
        self.artifacts = artifacts
        self.folder = tempfile.mkdtemp(prefix="pelmora-orca-")
        self.log = os.path.join(self.folder, "orca.log")
        self._processes = []
        self._lock = None
        self._read_up_to = 0
        self._utterances = []
        self._spoken_at = []  # the wall-clock time of each utterance, from Orca's log
        self._released_keys = []
        self._in_release = False

    def __enter__(self):
        # Orca runs in a process space of its own (see own_process_space); readers of other
        # tests on this machine still take turns, so that one does not slow the other's answers.
        self._lock = open(os.path.join(tempfile.gettempdir(), f"pelmora-orca-{os.getuid()}.lock"),
                          "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        try:
            self._start_reader()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start_reader(self):
        # The accessibility bus's socket and Orca's own stay in this folder, not in HOME.
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(self.desk.env, XDG_RUNTIME_DIR=runtime)
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env,
                    "at-spi-bus-launcher.txt")
        poll("the accessibility bus on the session bus", self._a11y_bus_up)

        prefs = os.path.join(self.folder, "prefs")
        os.makedirs(prefs)
        shutil.copy(CUSTOMIZATIONS, prefs)
        # Orca's own words (roles, states) in English whatever the machine's language, the
        # studio's in Russian; its settings and any GSettings it reads stay in this folder.
        orca_env = dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="",
                        HOME=self.folder, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        XDG_DATA_HOME=os.path.join(self.folder, "data"),
                        XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                        GSETTINGS_BACKEND="memory")
        self.orca = self._start([*own_process_space(), "orca", "--debug-file", self.log, "-u",
                                 prefs], orca_env, "orca.txt")
        poll("Orca to say it is on", self._on, timeout=60)

    def _on(self):
        if self.orca.poll() is not None:
            with open(os.path.join(self.folder, "orca.txt"), errors="replace") as output:
                raise RuntimeError(f"Orca ended with status {self.orca.returncode} before it "
                                   f"spoke: {output.read().strip()}")
        return "Screen reader on." in self.utterances()

    def __exit__(self, kind, error, trace):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if error is not None and self.artifacts:
            for name in ("orca.log", "orca.txt", "at-spi-bus-launcher.txt"):
                path = os.path.join(self.folder, name)
                if os.path.exists(path):
                    shutil.copy(path, self.artifacts)
        shutil.rmtree(self.folder, ignore_errors=True)
        if self._lock:
            self._lock.close()
        return False

    def _start(self, command, env, output):
        with open(os.path.join(self.folder, output), "wb") as out:
            process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
        self._processes.append(process)
        return process

    def _a11y_bus_up(self):
        run = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.desk.env, capture_output=True, text=True)
        return run.returncode == 0 and "boolean true" in run.stdout

    # -- what it says ---------------------------------------------------------------------------

    def _read(self):
        """Takes in the lines Orca has written whole since the last look: what it said, and
        the keys whose release it has handled (it logs every one, echoed or not), each by
        its key name ("a", "slash", "period"), modifiers aside."""
        if not os.path.exists(self.log):
            return
        with open(self.log, "rb") as log:
            log.seek(self._read_up_to)
            written = log.read()
        whole = written[:written.rfind(b"\n") + 1]
        self._read_up_to += len(whole)
        for line in whole.decode("utf-8", errors="replace").splitlines():
            match = UTTERANCE.search(line)
            if match:
                self._utterances.append(match.group(1))
                self._spoken_at.append(spoken_at(line))
            elif line.startswith("KEYBOARD_EVENT:"):
                self._in_release = "ATSPI_KEY_RELEASED_EVENT" in line
            elif self._in_release and line.lstrip().startswith("keyval_name=("):
                name = line.strip()[len("keyval_name=("):-1]
                if not name.startswith(MODIFIERS):
                    self._released_keys.append(name)
                self._in_release = False

    def utterances(self):
        """Everything Orca said so far, in order."""
        self._read()
        return list(self._utterances)

    def spoken_since(self, mark):
        """What Orca said after the mark, each utterance with its time (seconds since the
        epoch, as time.time() gives it)."""
        self._read()
        return list(zip(self._utterances[mark:], self._spoken_at[mark:]))

    def mark(self):
        """A point in the speech: what is heard after it is what follows a step."""
        return len(self.utterances())

    def said_since(self, mark):
        return self.utterances()[mark:]

    def expect(self, mark, phrases, what, timeout=10.0):
        """Waits until Orca has said, after the mark, every phrase in order, each as whole
        words ("фрагмент 1" is not heard in "фрагмент 16"); returns what it said, or fails
        naming what was heard instead. A step with nothing to hear is no check: refused."""
        if not phrases:
            raise ValueError(f"no phrase to hear for {what}: a step Orca says nothing for is "
                             "checked some other way")
        patterns = [re.compile(r"(?<!\w)" + re.escape(phrase) + r"(?!\w)") for phrase in phrases]

        def found():
            said = self.said_since(mark)
            spoken = " | ".join(said)
            at = 0
            for pattern in patterns:
                match = pattern.search(spoken, at)
                if not match:
                    return None
                at = match.end()
            return said or True

        try:
            return poll(f"Orca to say {phrases} for {what}", found, timeout)
        except Timeout:
            raise Timeout(f"Orca did not say {phrases} for {what}; it said "
                          f"{self.said_since(mark)}") from None

    def released_keys(self):
        """The keys Orca has handled so far (see _read)."""
        self._read()
        return list(self._released_keys)

    def wait_keys(self, before, count, timeout=30.0):
        """Waits until Orca has taken count more key releases from its queue than `before`
        (the length of released_keys() before they were pressed). Orca handles keys and the
        application's events in one queue: a focus change it meets behind keys it has not yet
        handled is taken silently, so a step must not follow keys Orca is still working on."""
        poll(f"Orca to take {count} keys", lambda: len(self.released_keys()) >= before + count,
             timeout)
