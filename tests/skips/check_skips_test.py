# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The skip check fails on a skip without a reason or with a reason it does not accept, and
only on such skips: first on results written by hand, then on the results of a real ctest run
of skipping GoogleTest cases and scripts.

    check_skips_test.py <ctest> <skips_fixture program>
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

CHECK = pathlib.Path(__file__).with_name("check_skips.py")
REGEX = "SKIP_REGULAR_EXPRESSION_MATCHED"
CODE = "SKIP_RETURN_CODE=77"

ROOT_RIGHTS = "running with root rights: file permissions do not stop this process"
AUTOPKGTEST = "the autopkgtest installs the package, which needs root: skipped"

CASES = [
    # (test, how ctest ended it, its output, listed by the check)
    ("gtest.accepted", REGEX,
     "[ RUN      ] A.B\nx_tests.cpp:12: Skipped\nthis machine has /images\n"
     "[  SKIPPED ] A.B (0 ms)\n", False),
    ("gtest.other-reason", REGEX,
     "[ RUN      ] A.B\nx_tests.cpp:12: Skipped\nno printer here\n[  SKIPPED ] A.B (0 ms)\n",
     True),
    ("gtest.root-rights", REGEX,
     f"[ RUN      ] A.B\nx_tests.cpp:12: Skipped\n{ROOT_RIGHTS}\n[  SKIPPED ] A.B (0 ms)\n",
     True),
    ("gtest.bare", REGEX,
     "[ RUN      ] A.B\nx_tests.cpp:12: Skipped\n\n[  SKIPPED ] A.B (0 ms)\n", True),
    ("gtest.blank-reason", REGEX,
     "[ RUN      ] A.B\nx_tests.cpp:12: Skipped\n   \n[  SKIPPED ] A.B (0 ms)\n", True),
    ("gtest.one-of-two-bare", REGEX,
     "x_tests.cpp:12: Skipped\nthis machine has /x\n[  SKIPPED ] A.B (0 ms)\n"
     "x_tests.cpp:40: Skipped\n\n[  SKIPPED ] A.C (0 ms)\n", True),
    ("gtest.no-place", REGEX, "[  SKIPPED ] A.B (0 ms)\n", True),
    ("gtest.reason-after-long-output", REGEX,
     "noise\n" * 5000 + "x_tests.cpp:12: Skipped\nthis machine has /late\n"
     "[  SKIPPED ] A.B (0 ms)\n", False),
    ("script.said", CODE, f"installing\n{AUTOPKGTEST}\n", False),
    ("script.other-reason", CODE, "needs a second screen: skipped\n", True),
    ("script.silent", CODE, "", True),
    ("script.only-blank", CODE, "\n  \n", True),
]

OTHERS = """
<testcase name="passed" status="run"><system-out>x_tests.cpp:1: Skipped</system-out></testcase>
<testcase name="failed" status="fail"><failure message="Failed"/><system-out/></testcase>
<testcase name="disabled" status="disabled"><system-out>Disabled</system-out></testcase>
<testcase name="not-found" status="notrun"><skipped message="Unable to find executable"/>
<system-out/></testcase>
"""


def results(cases, others=""):
    """Results as ctest --output-junit writes them."""
    body = "".join(
        f'<testcase name="{name}" classname="{name}" time="0" status="notrun">'
        f'<skipped message="{how}"/><system-out>{escape(output)}</system-out></testcase>\n'
        for name, how, output, _ in cases)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)" '
            f'tests="{len(cases)}">\n{body}{others}</testsuite>\n')


def check_output(path):
    return subprocess.run([sys.executable, str(CHECK), str(path)], capture_output=True,
                          text=True, timeout=60).stdout


def check(path):
    run = subprocess.run([sys.executable, str(CHECK), str(path)], capture_output=True,
                         text=True, timeout=60)
    listed = {re.match(r"skip not accepted: (.+?)(?: \(at [^)]*\))?: ", line)[1]
              for line in run.stdout.splitlines() if line.startswith("skip not accepted: ")}
    print(f"{path.name}: status {run.returncode}\n{run.stdout}{run.stderr}")
    return run.returncode, listed


def real_ctest_file(fixture):
    """A ctest folder of skipping tests, set up as gtest_discover_tests and the package's
    root-only test set theirs up."""
    lines = []
    for case in ("SaysAnAcceptedReason", "SaysAnotherReason", "SaysRootRights", "SaysNothing",
                 "Runs"):
        lines.append(f'add_test(fixture.{case} "{fixture}" "--gtest_filter=Skips.{case}")')
        lines.append(f'set_tests_properties(fixture.{case} PROPERTIES '
                     r'SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")')
    for name, script in (("script.said", f"echo {AUTOPKGTEST}; exit 77"),
                         ("script.other-reason", "echo needs a second screen; exit 77"),
                         ("script.silent", "exit 77")):
        lines.append(f'add_test({name} "/bin/sh" "-c" "{script}")')
        lines.append(f"set_tests_properties({name} PROPERTIES SKIP_RETURN_CODE 77)")
    return "\n".join(lines) + "\n"


def main():
    ctest, fixture = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)

        written = folder / "written.xml"
        written.write_text(results(CASES, OTHERS))
        status, listed = check(written)
        wanted = {name for name, _, _, unexplained in CASES if unexplained}
        if status != 1 or listed != wanted:
            failures.append(f"written results: status {status}, listed {sorted(listed)}, "
                            f"wanted {sorted(wanted)}")
        if "PRIVILEGED_CASES" not in check_output(written):
            failures.append("a case skipped for root's rights is not told to be privileged")

        explained = folder / "explained.xml"
        explained.write_text(results([case for case in CASES if not case[3]], OTHERS))
        status, listed = check(explained)
        if status != 0 or listed:
            failures.append(f"explained skips: status {status}, listed {sorted(listed)}")

        run_folder = folder / "run"
        run_folder.mkdir()
        (run_folder / "CTestTestfile.cmake").write_text(real_ctest_file(fixture))
        junit = folder / "ctest.xml"
        run = subprocess.run([ctest, "--test-dir", str(run_folder), "--output-junit", str(junit)],
                             capture_output=True, text=True, timeout=120)
        print(run.stdout)
        skipped = run.stdout.count("(Skipped)")
        if run.returncode != 0 or skipped != 7:
            failures.append(f"ctest: status {run.returncode}, {skipped} skipped instead of 7")
        status, listed = check(junit)
        wanted = {"fixture.SaysAnotherReason", "fixture.SaysRootRights", "fixture.SaysNothing",
                  "script.other-reason", "script.silent"}
        if status != 1 or listed != wanted:
            failures.append(f"ctest results: status {status}, listed {sorted(listed)}, "
                            f"wanted {sorted(wanted)}")
    if failures:
        raise SystemExit("FAILED: " + "; ".join(failures))


if __name__ == "__main__":
    main()
