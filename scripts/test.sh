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
run_tests "$root/build"

# Every mutant of tests/mutants must make a test fail (docs/testing.md, Mutants). The whole
# catalogue takes longer than CI can give it, so twenty chosen by the commit run, on the Release
# build just tested. The tree is patched and put back, so a tree with uncommitted changes is left
# alone.
if [[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
    bash "$root/scripts/mutants.sh" --build-dir "$root/build" --tested --sample 20 \
        --seed "$(git -C "$root" rev-parse HEAD)"
else
    echo "mutants: not run, the tree has uncommitted changes (commit them, or run scripts/mutants.sh)"
fi

cmake -S "$root" -B "$root/build-sanitize" "${sanitize_options[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake --build "$root/build-sanitize"
run_tests "$root/build-sanitize"
