# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The studio's two large writes killed (SIGKILL) at random moments, as a power cut or the
system's out-of-memory killer would end them: a large export ("1234567890.bmp") and a large
tile sheet's load (its copy "qwer.bmp"), each over an earlier file. After every kill the file
must be the earlier one or the new one, byte for byte, and on a file system with unnamed
temporary files (ext4, tmpfs, where the studio writes through one) nothing else may be in the
folder. The moments come from a seed, printed first; --seed plays a run again."""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

EXPORT_SIZE = (2400, 1800)  # a 13 MB picture


def unnamed_temporary_files(folder):
    try:
        fd = os.open(folder, os.O_TMPFILE | os.O_WRONLY, 0o600)
    except OSError:
        return False
    os.close(fd)
    return True


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run(command, cwd):
    """Runs the write to its end; how long it took from its start."""
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if process.stdout.readline() != b"start\n":
        raise AssertionError(f"{command} did not start: {process.stderr.read()!r}")
    started = time.monotonic()
    if process.wait() != 0:
        raise AssertionError(f"{command} failed: {process.stderr.read()!r}")
    return time.monotonic() - started


class Write:
    """One of the two writes: the command, the file it writes, the earlier file's bytes and the
    new file's, and the files that belong in the folder."""

    def __init__(self, name, folder, command, target, earlier_command):
        self.name, self.folder, self.command = name, folder, command
        self.target = os.path.join(folder, target)
        run(earlier_command, folder)
        self.earlier = read(self.target)
        durations = [run(command, folder) for _ in range(2)]
        self.new = read(self.target)
        self.duration = max(durations)
        self.files = set(os.listdir(folder))
        assert self.earlier and self.new and self.earlier != self.new, "no two versions to tell"


def noise_sheet(path, side, seed):
    generator = random.Random(seed)
    Image.frombytes("RGB", (side, side), generator.randbytes(side * side * 3)).save(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--kills", type=int, default=50, help="kills of each write")
    parser.add_argument("--seed", type=int, default=None)
    arguments = parser.parse_args()
    arguments.driver = os.path.abspath(arguments.driver)
    seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randrange(10**9)
    print(f"seed {seed}", flush=True)
    generator = random.Random(seed)
    failures = []
    with tempfile.TemporaryDirectory(prefix="pelmora-kill-") as root:
        unnamed = unnamed_temporary_files(root)
        print(f"unnamed temporary files here: {'yes' if unnamed else 'no'}")
        export_folder = os.path.join(root, "export")
        sheet_folder = os.path.join(root, "sheet")
        os.makedirs(export_folder)
        os.makedirs(sheet_folder)
        noise_sheet(os.path.join(sheet_folder, "earlier.png"), 256, seed)
        noise_sheet(os.path.join(sheet_folder, "sheet.png"), 1400, seed + 1)
        width, height = EXPORT_SIZE
        writes = [
            Write("export", export_folder,
                  [arguments.driver, "export", str(width), str(height), "7"], "1234567890.bmp",
                  [arguments.driver, "export", "640", "480", "3"]),
            Write("sheet load", sheet_folder,
                  [arguments.driver, "sheet", os.path.join(sheet_folder, "sheet.png")],
                  "qwer.bmp",
                  [arguments.driver, "sheet", os.path.join(sheet_folder, "earlier.png")]),
        ]
        for write in writes:
            outcomes = {"earlier": 0, "new": 0}
            between_link_and_rename = 0
            print(f"{write.name}: the write takes {write.duration:.2f} s")
            for kill in range(arguments.kills):
                with open(write.target, "wb") as f:
                    f.write(write.earlier)
                # Half of the moments anywhere in the run, half about its end, where the file
                # is synced, named and put in place.
                moment = (generator.uniform(0, write.duration) if kill % 2 == 0 else
                          generator.uniform(0.8 * write.duration, 1.2 * write.duration))
                process = subprocess.Popen(write.command, cwd=write.folder,
                                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                process.stdout.readline()  # the write begins
                time.sleep(moment)
                process.send_signal(signal.SIGKILL)
                process.wait()
                process.stdout.close()
                seen = read(write.target)
                outcome = ("earlier" if seen == write.earlier else
                           "new" if seen == write.new else
                           "missing" if seen is None else f"broken ({len(seen)} bytes)")
                left = sorted(set(os.listdir(write.folder)) - write.files)
                if outcome in outcomes:
                    outcomes[outcome] += 1
                else:
                    failures.append(f"{write.name}, kill {kill + 1} at {moment:.3f} s: "
                                    f"the file is {outcome}")
                # Qt puts an unnamed file in place over an earlier one by linking it to a
                # name of its own and renaming that: a kill between the two leaves the new
                # file whole under that name, beside the earlier one. No program can close that
                # window without a named file; it is counted and told, not taken for litter.
                linked = [name for name in left
                          if re.fullmatch(re.escape(os.path.basename(write.target)) +
                                          r"\.[A-Za-z0-9]{6}", name)
                          and read(os.path.join(write.folder, name)) == write.new
                          and seen == write.earlier]
                if linked:
                    between_link_and_rename += 1
                    for name in linked:
                        os.remove(os.path.join(write.folder, name))
                    left = [name for name in left if name not in linked]
                if left:
                    if unnamed:
                        failures.append(f"{write.name}, kill {kill + 1} at {moment:.3f} s: "
                                        f"left {left}")
                    for name in left:
                        os.remove(os.path.join(write.folder, name))
            print(f"{write.name}: {arguments.kills} kills, the earlier file after "
                  f"{outcomes['earlier']}, the new one after {outcomes['new']}; killed between "
                  f"Qt's link and rename {between_link_and_rename}", flush=True)
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print("every file whole, nothing left behind")


if __name__ == "__main__":
    main()
