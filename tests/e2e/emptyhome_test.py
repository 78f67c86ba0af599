# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The studio keeps nothing between runs. Both of the author's roads (tests/e2e/roads_test.py,
each opening Qt's file dialog, choosing a file in it and cancelling it once) run with HOME, the
XDG folders and TMPDIR empty folders of their own; when the studio has ended, not one file may
be found in them, nor in its working folder beside what the road put there and the three files
the studio writes ("qwer.bmp", "1234567890.bmp", "qwer.txt")."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache of the helpers left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, parse_test_arguments  # noqa: E402
from desktop_test import Checks  # noqa: E402
from roads_test import ROADS, Studio  # noqa: E402

OUTPUTS = {"qwer.bmp", "1234567890.bmp", "qwer.txt"}
# The harness's own files in the working folder: the studio's terminal output.
HARNESS = {"stdout.txt", "stderr.txt"}
PLACES = ("home", "config", "data", "cache", "state", "runtime", "tmp")


def files_under(folder):
    """Every file and folder under the folder, as paths relative to it."""
    found = set()
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(top, name), folder))
    return found


def run_road(arguments, name, checks):
    prepare, road = ROADS[name]
    with tempfile.TemporaryDirectory(prefix="pelmora-empty-") as root:
        places = {place: os.path.join(root, place) for place in PLACES}
        for path in places.values():
            os.makedirs(path, mode=0o700)
        env = {"HOME": places["home"], "XDG_CONFIG_HOME": places["config"],
               "XDG_DATA_HOME": places["data"], "XDG_CACHE_HOME": places["cache"],
               "XDG_STATE_HOME": places["state"], "XDG_RUNTIME_DIR": places["runtime"],
               "TMPDIR": places["tmp"]}
        prepared = set()

        def prepare_and_look(folder):
            prepare(folder)
            prepared.update(files_under(folder))

        with Desktop(None, arguments.artifacts, accessibility=True) as desk:
            folder = desk.start_studio(arguments.binary, arguments.images,
                                       prepare=prepare_and_look, extra_env=env)
            road(Studio(desk, arguments, checks), folder)  # ends with the studio's end
            left = {path for path in files_under(folder) - prepared
                    if os.path.basename(path) not in OUTPUTS | HARNESS}
            checks.equal(f"{name} road: files the studio left in its folder", sorted(left), [])
            outputs = sorted(os.path.basename(path) for path in files_under(folder) - prepared
                             if os.path.basename(path) in OUTPUTS)
            print(f"{name} road: the studio wrote {outputs}")
        for place, path in places.items():
            checks.equal(f"{name} road: files left in the empty {place} folder",
                         sorted(files_under(path)), [])


def main():
    arguments = parse_test_arguments()
    checks = Checks()
    for name in ("background", "active"):
        run_road(arguments, name, checks)
    if checks.failures:
        raise AssertionError("; ".join(checks.failures))


if __name__ == "__main__":
    main()
