#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds everything and runs every test: once in Release, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Widget tests run on Qt's offscreen platform. After each run every
# skipped test must give a reason the skip check accepts (tests/skips/check_skips.py).
#   bash scripts/test.sh                   build and run everything
#   bash scripts/test.sh --configure-only  configure build/ as the run does, and stop
set -euo pipefail
configure_only=no
case ${1:-} in
    "") ;;
    --configure-only) configure_only=yes ;;
    *) echo "usage: bash scripts/test.sh [--configure-only]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# After the install: the options use ccache and mold when they are there.
source "$root/scripts/lib/options.sh"
jobs=$(nproc)

# Runs the tests of one build, then the skip check on ctest's results even when a test failed,
# so that one run reports both.
run_tests() {
    local build=$1 results=$1/Testing/results.xml status=0
    rm -f "$results"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --output-junit "$results" || status=$?
    python3 "$root/tests/skips/check_skips.py" "$results" || status=1
    return "$status"
}

cmake -S "$root" -B "$root/build" "${release_options[@]}"
[ "$configure_only" = yes ] && exit 0
# The builds take ninja's own number of jobs, one or two more than the cores: a compile that
# waits on the disk leaves its core to the next.
cmake --build "$root/build"

# The sanitizer build needs nothing from the Release run, so it is built beside the Release tests
# at the lowest priority: it takes the time they leave over (a road waiting on a window, a screen
# reader's pause) and yields the cores whenever a test wants them. Job control (set -m) makes it
# a process group of its own, to be paused and stopped whole, compilers and all. It stays in the
# run's session: the kernel shares the cores between sessions first (autogroups), so a build in
# a session of its own would take a full share whatever its nice value.
cmake -S "$root" -B "$root/build-sanitize" "${sanitize_options[@]}"
set -m
nice -n 19 cmake --build "$root/build-sanitize" >"$root/build-sanitize/beside.log" 2>&1 </dev/null &
sanitize_build=$!
set +m
beside() { kill -"$1" -- -"$sanitize_build" 2>/dev/null || true; }
trap 'beside TERM; beside CONT' EXIT

run_tests "$root/build"

# Every mutant of tests/mutants must make a test fail (docs/testing.md, Mutants). The whole
# catalogue takes longer than CI can give it, so twenty chosen by the commit run, on the Release
# build just tested. The tree is patched and put back, so a tree with uncommitted changes is left
# alone.
# The mutants patch the sources the build beside compiles, so it waits while they run.
if [[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
    beside STOP
    bash "$root/scripts/mutants.sh" --build-dir "$root/build" --tested --sample 20 \
        --seed "$(git -C "$root" rev-parse HEAD)"
    beside CONT
else
    echo "mutants: not run, the tree has uncommitted changes (commit them, or run scripts/mutants.sh)"
fi

# The Release run is over: the build beside finishes at the run's own priority. Raising it back
# takes root's rights; without them it stops, and the build below goes on from where it was.
if ! renice -n 0 -g "$sanitize_build" >/dev/null 2>&1; then
    beside TERM
    beside CONT
fi
wait "$sanitize_build" || true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Whatever the build beside left, and its messages if it failed.
cmake --build "$root/build-sanitize"
run_tests "$root/build-sanitize"
