# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The soak's world: the desktop of tests/e2e/desktop.py (Xvfb, openbox), two message buses of
our own through which the studio offers its windows to assistive technology, and the studio
itself confined to a fresh folder: it runs as a user that owns nothing else on the machine
(when the soak runs as root), with HOME, its current directory and its runtime folder inside
that folder. What it may have written elsewhere is found by owner and by comparing the
world-writable files before and after."""

import fcntl
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
from desktop import Desktop, poll  # noqa: E402,F401

# The session bus listens in the harness's folder and lets the harness (root or not) talk to
# a studio that runs as another user.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>{kind}</type>
  <servicedir>/usr/share/dbus-1/{services}</servicedir>
  <auth>EXTERNAL</auth>
  <listen>unix:dir={folder}</listen>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Places an unprivileged process could write to on a usual machine; the whole file system is
# walked for files of the soak's user, these only for what it could change of others'.
PROC_LIKE = ("/proc", "/sys", "/dev/pts", "/dev/mqueue", "/dev/hugepages")


USER = "pelmora-soak"
# Every soak's folders start so; a soak running beside this one writes only in its own.
ROOT_PREFIX = "pelmora-soak-"


def soak_user():
    """A dedicated account for the studio, one per soak running at the same time: it owns
    nothing but what soaks made, so what it owns outside the soak's folders after a run, the
    studio made. Made on first use; held by a lock for as long as the soak runs."""
    for slot in range(32):
        lock = open(os.path.join(tempfile.gettempdir(), f"{ROOT_PREFIX}user{slot}.lock"), "w")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            lock.close()
            continue
        name = USER if slot == 0 else f"{USER}{slot}"
        try:
            return pwd.getpwnam(name).pw_uid, lock
        except KeyError:
            subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir",
                            "/nonexistent", "--shell", "/usr/sbin/nologin", "--user-group", name],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return pwd.getpwnam(name).pw_uid, lock
    raise RuntimeError("no soak user free")


class Confinement:
    """The user the studio runs as and what it may have left outside its root."""

    def __init__(self):
        self.privileged = os.geteuid() == 0
        self.uid, self.lock = soak_user() if self.privileged else (os.getuid(), None)
        self.gid = pwd.getpwuid(self.uid).pw_gid

    def command(self, argv):
        if not self.privileged:
            return argv
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups",
                *argv]

    def give(self, path):
        """Hands a folder the soak made to the studio's user."""
        if not self.privileged:
            return
        for folder, dirs, files in os.walk(path):
            os.chown(folder, self.uid, self.gid)
            for name in dirs + files:
                os.lchown(os.path.join(folder, name), self.uid, self.gid)

    def snapshot(self):
        """Others' files the studio's user could change or remove: world-writable regular files
        and the entries of world-writable folders without the sticky bit. The disk is walked
        once, here; what follows looks only where the user can write."""
        found = subprocess.run(
            ["find", "/", "/dev/shm", "-xdev", "(", *self._pruned(), ")", "-prune", "-o",
             "-perm", "-0002", "(", "-type", "f", "-o", "-type", "d", ")",
             "-printf", "%y %m %p\\0"],
            capture_output=True).stdout
        state = {}
        writable = []
        for record in found.split(b"\0"):
            if not record:
                continue
            kind, mode, path = record.decode(errors="replace").split(" ", 2)
            if kind == "d":
                writable.append(path)
                if int(mode, 8) & 0o1000:
                    continue  # sticky: only the owner removes or renames
            entry = self._state(kind, path)
            if entry is not None:
                state[path] = entry
        state["writable folders"] = writable
        if self.privileged:
            # What an earlier run left behind is not this run's doing.
            state["owned by the studio's user"] = set(self._owned(writable))
        return state

    @staticmethod
    def _state(kind, path):
        """What a change to the path shows in: a folder's names, a file's inode, size and time."""
        try:
            if kind == "d":
                return ("d", tuple(sorted(os.listdir(path))))
            status = os.lstat(path)
            return ("f", status.st_ino, status.st_size, status.st_mtime_ns)
        except OSError:
            return None

    def _owned(self, writable):
        """The files of the studio's user, sockets aside. The user writes only where the world
        may or where a folder of its own lies, which it made where the world may: so the
        world-writable folders hold every file it can have made."""
        roots = sorted(set(writable))
        tops = [r for r in roots
                if not any(r != o and r.startswith(o.rstrip("/") + "/") for o in roots)]
        if not tops:
            return []
        owned = subprocess.run(
            ["find", *tops, "-xdev", "(", *self._pruned(), ")", "-prune", "-o",
             "-user", str(self.uid), "!", "-type", "s", "-print0"],
            capture_output=True).stdout
        return [p for p in owned.decode(errors="replace").split("\0") if p]

    def _pruned(self):
        tests = []
        for path in PROC_LIKE:
            tests += ["-path", path, "-o"]
        return tests[:-1]

    def outside(self, roots, before, harness=()):
        """What changed outside the roots since the snapshot: files the studio's user owns
        (made by it) and others' world-writable files changed or removed. Sockets are the
        buses' (at-spi's accessibility bus listens in /tmp), not the studio's."""
        keep = [os.path.realpath(r) for r in (*roots, *harness)]

        temporary = os.path.realpath(tempfile.gettempdir())

        def inside(path):
            real = os.path.realpath(path)
            if real.startswith(os.path.join(temporary, ROOT_PREFIX)):
                return True  # this soak's root, or another soak's running beside it
            return any(real == r or real.startswith(r + "/") for r in keep)

        changed = []
        before_owned = before.get("owned by the studio's user", ())
        if self.privileged:
            changed += [f"made: {p}" for p in self._owned(before["writable folders"])
                        if not inside(p) and p not in before_owned]
        for path, state in before.items():
            if path in ("owned by the studio's user", "writable folders") or inside(path):
                continue
            now = self._state(state[0], path)
            if now is None:
                changed.append(f"removed: {path}")
            elif now != state:
                changed.append(f"changed: {path}")
        return changed


class SoakDesktop(Desktop):
    """The e2e desktop with the soak's own buses, started as the studio's user."""

    def __init__(self, confinement, harness, window_manager="openbox", artifacts=None):
        super().__init__(window_manager, artifacts, accessibility=False)
        self.confinement = confinement
        self.harness = harness
        self.a11y_address = None

    def __enter__(self):
        super().__enter__()
        try:
            self._start_buses()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _bus(self, name, kind, services):
        path = os.path.join(self.harness, name)
        with open(path, "w") as f:
            f.write(BUS_CONFIG.format(kind=kind, services=services, folder=self.harness))
        os.chmod(path, 0o644)
        env = dict(self.env, HOME=self.harness, XDG_RUNTIME_DIR=self.harness)
        process = subprocess.Popen(
            self.confinement.command(["dbus-daemon", "--config-file", path, "--nofork",
                                      "--print-address=1"]),
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._processes.append(process)
        address = process.stdout.readline().strip()
        if not address:
            raise RuntimeError(f"the {name} bus did not start")
        return address

    def _start_buses(self):
        os.chmod(self.harness, 0o755)
        self.confinement.give(self.harness)
        session = self._bus("session.conf", "session", "services")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = session
        # The accessibility bus comes from the session bus as on a desktop (at-spi's launcher,
        # started as the studio's user); Qt 6.4 does not take one named in AT_SPI_BUS_ADDRESS.
        import dbus

        bus = dbus.bus.BusConnection(session)
        try:
            self.a11y_address = str(bus.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
                dbus_interface="org.a11y.Bus"))
        finally:
            bus.close()
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def launch(self, binary, root, sanitizer_env):
        """Starts the studio in root/work as the confined user, HOME being root/home."""
        self.folder = None  # the root is the caller's to remove
        home = os.path.join(root, "home")
        runtime = os.path.join(root, "runtime")
        work = os.path.join(root, "work")
        for folder in (home, runtime):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.confinement.give(root)
        env = {key: value for key, value in self.env.items()
               if not key.startswith(("XDG_", "QT_", "ASAN_", "UBSAN_", "LSAN_"))}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, PWD=work,
                   DBUS_SESSION_BUS_ADDRESS=self.env["DBUS_SESSION_BUS_ADDRESS"],
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LANG="ru_RU.UTF-8" if os.path.exists("/usr/lib/locale/ru_RU.utf8")
                   else env.get("LANG", "C.UTF-8"))
        env.update(sanitizer_env)
        self.stdout = open(os.path.join(self.harness, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(self.harness, "stderr.txt"), "wb")
        self.studio = subprocess.Popen(self.confinement.command([binary]), cwd=work, env=env,
                                       stdout=self.stdout, stderr=self.stderr)
        return self.studio


def fresh_root(images):
    """A new folder for one run of the studio: work/ with a copy of images/, home/, runtime/."""
    root = tempfile.mkdtemp(prefix=ROOT_PREFIX)
    os.chmod(root, 0o755)
    work = os.path.join(root, "work")
    os.makedirs(work)
    shutil.copytree(images, os.path.join(work, "images"),
                    ignore=shutil.ignore_patterns("generator", "CMakeLists.txt"))
    return root


def stack_of(pid):
    """The studio's threads' stacks, taken by gdb from outside (a hang leaves no report)."""
    try:
        run = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex",
                              "thread apply all bt 30"], capture_output=True, text=True,
                             timeout=120)
        return "\n".join(line for line in run.stdout.splitlines()
                         if line.startswith(("#", "Thread")))
    except (OSError, subprocess.TimeoutExpired) as failure:
        return f"(no stack: {failure})"


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def wait_gone(process, timeout):
    deadline = time.monotonic() + timeout
    while process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    return process.poll()
