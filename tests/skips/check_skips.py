#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every test that ctest reports as skipped gives a reason of those accepted below, or the run
fails.

    check_skips.py <results written by ctest --output-junit>

A GoogleTest case skipped with GTEST_SKIP() << "why" prints its reason on the lines after the
"<file>:<line>: Skipped" line; a bare GTEST_SKIP() prints nothing there. A test that skips by
its exit code (SKIP_RETURN_CODE) or by its output (SKIP_REGULAR_EXPRESSION) without GoogleTest's
lines gives its reason as the last line it prints. Each skipped test without a reason, or with
a reason not accepted, is listed, and the status is 1; tests ctest could not start are failures
ctest reports itself, not skips.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

# The two ways ctest ends a test as "Skipped", as it writes them into the results.
SKIP_STATUSES = re.compile(r"^(SKIP_REGULAR_EXPRESSION_MATCHED|SKIP_RETURN_CODE=\d+)$")
GTEST_SKIP_AT = re.compile(r"^.*:\d+: Skipped$")
GTEST_SKIPPED = "[  SKIPPED ]"

# The reasons a test may skip for: what this machine lacks or holds, never a part of the studio
# or of its source tree gone missing. Whatever else a skip says fails the run.
ACCEPTED = (
    # The case wants a path absent, and this machine has it (a working directory of "" or "/"
    # reads from /images).
    re.compile(r"^this machine has /\S*$"),
    # The package's autopkgtest installs the package, which only root may do.
    re.compile(r"^the autopkgtest installs the package, which needs root: skipped$"),
)

# A case that needs file permissions to bind the process skips so when it runs with root's
# rights: as root, such a case belongs to the run without them that PRIVILEGED_CASES sets up.
ROOT_RIGHTS = "running with root rights: file permissions do not stop this process"


def skips(output):
    """(place, reason) for each skip in one test's output; the place is "" when the output
    does not show where the test skipped, the reason "" when it gives none."""
    lines = output.splitlines()
    if not any(line.startswith(GTEST_SKIPPED) for line in lines):
        said = [line.strip() for line in lines if line.strip()]
        return [("", said[-1] if said else "")]
    marks = [i for i, line in enumerate(lines) if GTEST_SKIP_AT.match(line)]
    if not marks:
        # GoogleTest reports a skip although no skip left its place in the output.
        return [("", "")]
    found = []
    for i in marks:
        reason = []
        for line in lines[i + 1:]:
            if line.startswith(GTEST_SKIPPED):
                break
            if line.strip():
                reason.append(line.strip())
        found.append((lines[i][:-len(": Skipped")], " ".join(reason)))
    return found


def problem(reason):
    """What is wrong with a skip's reason, or None when it is accepted."""
    if not reason:
        return "says no reason"
    if reason == ROOT_RIGHTS:
        return ("needs file permissions but ran with root's rights: name the case in "
                "PRIVILEGED_CASES of its pelmora_add_test")
    if any(accepted.match(reason) for accepted in ACCEPTED):
        return None
    return f"the reason {reason!r} is not one accepted in tests/skips/check_skips.py"


def unaccepted(results):
    """(test, place, problem) for every skip in the results that is not accepted."""
    found = []
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        skipped = case.find("skipped")
        if skipped is None or not SKIP_STATUSES.match(skipped.get("message", "")):
            continue
        for place, reason in skips(case.findtext("system-out") or ""):
            wrong = problem(reason)
            if wrong:
                found.append((case.get("name"), place, wrong))
    return found


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    found = unaccepted(sys.argv[1])
    for name, place, wrong in found:
        print(f"skip not accepted: {name}" + (f" (at {place})" if place else "") + f": {wrong}")
    if found:
        raise SystemExit(f"FAILED: {len(found)} skip(s) not accepted; a test skips only for a "
                         "reason of those accepted in tests/skips/check_skips.py")


if __name__ == "__main__":
    main()
