# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Without an X server the studio opens no window: it says in one line what it needs and ends
with status 2, in a Wayland session without XWayland and with no display at all."""

import os
import subprocess
import sys
import tempfile

CASES = [
    # (what the session offers, words the line must hold)
    ({"WAYLAND_DISPLAY": "wayland-0"}, "XWayland"),
    ({}, "xvfb-run"),
]


def main():
    binary = sys.argv[1]
    failures = []
    for offered, words in CASES:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(offered)
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([binary], cwd=folder, env=env, capture_output=True, timeout=60)
        said = run.stderr.decode("utf-8", "replace")
        lines = said.splitlines()
        print(f"{offered or 'no display'}: status {run.returncode}, said {said!r}")
        if run.returncode != 2 or run.stdout or words not in said:
            failures.append(str(offered))
        if offered and len(lines) != 1:
            failures.append(f"{offered}: {len(lines)} lines")
    if failures:
        raise SystemExit("FAILED: " + "; ".join(failures))


if __name__ == "__main__":
    main()
