#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the tests that meet the real desktop, Orca and the clock of a busy machine (the e2e and
# Orca roads, the soak's seeds and replays, the pointer walk) several times in a row while every
# core is kept busy, and reports each failure by test: the way to find a rare failure before CI
# does. Installs nothing; the build folder must hold a built tree (scripts/test.sh makes both).
#   bash scripts/stress.sh [--runs N] [--build DIR] [--idle]
#     --runs N     how many times in a row (5)
#     --build DIR  the build folder to test (build/; build-sanitize/ for the soak's seeds)
#     --idle       no load beside the tests
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
build="$root/build"
load=yes
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --build) build=$(cd "$2" && pwd); shift 2 ;;
        --idle) load=no; shift ;;
        *) echo "usage: bash scripts/stress.sh [--runs N] [--build DIR] [--idle]" >&2; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "--runs takes a whole number above 0" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: build it first (scripts/test.sh)" >&2; exit 2; }

selection='^(e2e\.|soak\.|appearance_tests\.PointerWalk\.)'
out="$build/stress"
rm -rf "$out"
mkdir -p "$out"

# One busy loop per core, at the tests' own priority, as a compile beside them would be.
busy=()
stop_load() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_load EXIT
if [ "$load" = yes ]; then
    for _ in $(seq "$(nproc)"); do
        sh -c 'while :; do :; done' &
        busy+=($!)
    done
fi

status=0
for run in $(seq "$runs"); do
    echo "stress: run $run of $runs ($([ "$load" = yes ] && echo "$(nproc) cores kept busy" || echo idle))"
    ctest --test-dir "$build" -R "$selection" -j "$(nproc)" --output-on-failure \
        --output-junit "$out/run$run.xml" >"$out/run$run.log" 2>&1 || status=1
    grep -E 'tests passed|tests failed' "$out/run$run.log" | tail -n 1
done
stop_load

# Every test's failures over the runs, from ctest's own results.
/usr/bin/python3 - "$out" "$runs" <<'PY'
import pathlib, sys, xml.etree.ElementTree as ET
out, runs = pathlib.Path(sys.argv[1]), int(sys.argv[2])
tests, failures = set(), {}
for run in range(1, runs + 1):
    for case in ET.parse(out / f"run{run}.xml").getroot().iter("testcase"):
        name = case.get("name")
        tests.add(name)
        if case.get("status") == "fail" or case.find("failure") is not None:
            failures.setdefault(name, []).append(run)
for name in sorted(failures):
    print(f"FAILED {name}: runs {', '.join(map(str, failures[name]))} (log: run<N>.log)")
total = sum(len(r) for r in failures.values())
print(f"stress: {runs} runs of {len(tests)} tests, {total} failures; logs in {out}")
PY
exit "$status"
