# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The soak on a failing disk (--io-faults P): the fault shim of the tests
(tests/support/faultshim) is preloaded into the studio and fails each file operation in the
session's working folder (its start-up pictures spared) with probability P, with EIO, ENOSPC,
EDQUOT or EROFS, reads and writes alike, and logs each one it failed. At the session's end every
fault the studio met must have ended in an error box naming a file, but for those it came
through whole by itself (by trying the operation again, or because the disk had confirmed the
data already: a second sync, a close after the sync, a read past the end of what it needed) and
those of Qt's file dialog, which reads files the author did not choose to tell their types. That every file is
whole is checked for every session (Session._check_files)."""

import os
import re
import subprocess
import zlib

SHIM = os.path.join("tests", "support", "faultshim", "libpelmora-faultshim.so")
ERRORS = "EIO,ENOSPC,EDQUOT,EROFS"
LOG = "iofaults.log"


def shim_of(binary):
    """The shim built beside the binary (a build folder's pelmora)."""
    shim = os.path.join(os.path.dirname(os.path.abspath(binary)), SHIM)
    if not os.path.exists(shim):
        raise SystemExit(f"the fault shim is not built: {shim} "
                         "(cmake --build <build> --target pelmora_faultshim)")
    return shim


def preload(binary):
    """LD_PRELOAD for the binary: a sanitized one needs its runtime first."""
    libraries = [shim_of(binary)]
    linked = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    asan = re.search(r"libasan\.so\S* => (\S+)", linked)
    if asan:
        libraries.insert(0, asan.group(1))
    return ":".join(libraries)


def environment(arguments, root, seed):
    """What the studio of one session is started with: the shim failing operations in its
    working folder, seeded by the session's seed, logging into the session's root."""
    if not arguments.io_faults:
        return {}
    return {"LD_PRELOAD": preload(arguments.binary),
            "PELMORA_FAULT_DIR": os.path.join(root, "work"),
            # A start-up picture that cannot be read is told in a box before the main window
            # shows, where the soak cannot go on; the fault tables fail those reads.
            "PELMORA_FAULT_SPARE": os.path.join(root, "work", "images"),
            "PELMORA_FAULT_OPS": "write,read",
            "PELMORA_FAULT_PROBABILITY": str(arguments.io_faults),
            "PELMORA_FAULT_SEED": str(zlib.crc32(str(seed).encode())),
            "PELMORA_FAULT_ERRNO": ERRORS,
            "PELMORA_FAULT_REPORT": os.path.join(root, LOG),
            "PELMORA_FAULT_TRACE": "1"}


OUTPUTS = ("qwer.bmp", "1234567890.bmp", "qwer.txt")


def studio_file(path, chosen):
    """Whether the studio itself works on the file: one of its outputs (or the folder it writes
    one into), a start-up picture, or a file the author chose. Qt's file dialog opens others to
    tell their types, which the studio never sees."""
    name = os.path.basename(path)
    return (path in chosen or name.startswith("#") or os.path.isdir(path)
            or os.path.basename(os.path.dirname(path)) == "images"
            or any(name == output or name.startswith(output + ".") for output in OUTPUTS))


def faults(root, chosen=()):
    """The operations the shim failed in the session, each with whether the studio came through
    it whole by itself or it was none of the studio's own (see the module's text):
    [(line, absorbed)]. `chosen`: the paths the author chose in the session."""
    try:
        with open(os.path.join(root, LOG), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return []
    found = []
    for number, line in enumerate(lines):
        words = line.split(" ", 6)
        if words[0] != "fault" or len(words) < 7:
            continue
        kind, state, thread, path = words[2], words[4], words[5], words[6]
        on_file = kind in ("write", "sync", "close", "read")
        retried = any(later.split(" ", 4)[2:3] == [kind]
                      and (not on_file or later.split(" ", 4)[4:] == [path])
                      for later in lines[number + 1:] if later.startswith("op "))
        # Qt's file dialog reads files to tell their types, on a thread of its own and on the
        # main one; the studio reads only the files the author chose and its own.
        absorbed = (thread != "main" or not studio_file(path, chosen) or retried
                    or (state == "clean" and kind in ("sync", "close", "read")))
        found.append((line, absorbed))
    return found


def named_file(line):
    """The name the box about a failed operation must give (as the soak's count of boxes has
    it, digits as N), or None where the operation's path does not tell it (an unnamed file's
    descriptor, the folder an unnamed file is made in)."""
    words = line.split(" ", 6)
    kind, path = words[2], words[6]
    name = os.path.basename(path)
    if path.startswith("#") or name.startswith("#") or os.path.isdir(path):
        return None
    if kind in ("link", "rename"):
        name = re.sub(r"(\.(bmp|txt))\.[A-Za-z0-9]{6}$", r"\1", name)  # a temporary name
    elif kind not in ("open", "read"):
        return None
    return re.sub(r"\d+", "N", name)


def judge(root, chosen, boxes_before, boxes_after):
    """(problem or None, faults met, faults that asked for a box) for one session, given the
    soak's count of error boxes by text before and after it: a fault that asked for a box must
    have been followed by one, naming its file where the shim's log tells the file."""
    met = faults(root, chosen)
    telling = [line for line, absorbed in met if not absorbed]
    new_boxes = [text for text, count in boxes_after.items() if count > boxes_before[text]]
    if telling and not new_boxes:
        return (f"{len(telling)} file operations failed and no error box told of them: "
                f"{telling[0]}", met, telling)
    for line in telling:
        name = named_file(line)
        if name and not any(f"{name}»" in text for text in new_boxes):
            return (f"no error box named the file of a failed operation: {line}", met, telling)
    return None, met, telling


def summary(met, telling):
    return (f"disk faults (--io-faults): {met} file operations failed, {telling} of them "
            f"told by an error box, the rest come through whole")
