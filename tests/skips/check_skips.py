#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every test that ctest reports as skipped says why, or the run fails.

    check_skips.py <results written by ctest --output-junit>

A GoogleTest case skipped with GTEST_SKIP() << "why" prints its reason on the lines after the
"<file>:<line>: Skipped" line; a bare GTEST_SKIP() prints nothing there. A test that skips by
its exit code (SKIP_RETURN_CODE) or by its output (SKIP_REGULAR_EXPRESSION) without GoogleTest's
lines gives its reason by printing it. Each skipped test without a reason is listed, and the
status is 1; tests ctest could not start are failures ctest reports itself, not skips.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

# The two ways ctest ends a test as "Skipped", as it writes them into the results.
SKIP_STATUSES = re.compile(r"^(SKIP_REGULAR_EXPRESSION_MATCHED|SKIP_RETURN_CODE=\d+)$")
GTEST_SKIP_AT = re.compile(r"^.*:\d+: Skipped$")
GTEST_SKIPPED = "[  SKIPPED ]"


def missing_reasons(output):
    """The places in one test's output where a skip has no reason; [""] for a silent skip."""
    lines = output.splitlines()
    if not any(line.startswith(GTEST_SKIPPED) for line in lines):
        return [] if output.strip() else [""]
    places = []
    marks = [i for i, line in enumerate(lines) if GTEST_SKIP_AT.match(line)]
    for i in marks:
        reason = []
        for line in lines[i + 1:]:
            if line.startswith(GTEST_SKIPPED):
                break
            reason.append(line.strip())
        if not "".join(reason):
            places.append(lines[i][:-len(": Skipped")])
    # A case that GoogleTest reports as skipped although no skip left its place in the output.
    return places if marks else [""]


def unexplained(results):
    """(test, places) for every skipped test in the results whose skip has no reason."""
    found = []
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        skipped = case.find("skipped")
        if skipped is None or not SKIP_STATUSES.match(skipped.get("message", "")):
            continue
        places = missing_reasons(case.findtext("system-out") or "")
        if places:
            found.append((case.get("name"), places))
    return found


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    found = unexplained(sys.argv[1])
    for name, places in found:
        where = ", ".join(place for place in places if place)
        print(f"skipped without a reason: {name}" + (f" (at {where})" if where else ""))
    if found:
        raise SystemExit(f"FAILED: {len(found)} skipped test(s) do not say why; give each skip "
                         "its reason (GTEST_SKIP() << \"why\", or a line printed before the skip)")


if __name__ == "__main__":
    main()
