#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# setup_order_test.sh <source folder> <work folder> <this build folder>
# Copies the tree as a fresh clone would hold it, runs `bash scripts/studio.sh` there without a
# display, then `bash scripts/test.sh --configure-only`, then studio.sh again, and checks after
# each that build/ holds what the other command needs: the studio built, every test known to
# ctest, the options of the shared folder unchanged.
set -uo pipefail
source=$1
work=$2
reference=$3
clone="$work/clone"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$clone"
# The tracked and new files of the tree (a change not yet committed is tested too), no build
# folder: what a clone of the change would hold.
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
    tar -C "$source" --null -T - -cf - | tar -C "$clone" -xf - || fail "cannot copy the tree"

# The studio's command, with no display: it builds the studio, then stops with its message.
studio_run() {
    local log=$1 status
    env -u DISPLAY -u WAYLAND_DISPLAY bash "$clone/scripts/studio.sh" >"$log" 2>&1
    status=$?
    [ "$status" -eq 2 ] || { tail -n 40 "$log"; fail "studio.sh ended with $status, not 2"; }
    grep -q "No graphical display" "$log" || { tail -n 20 "$log"; fail "studio.sh said nothing of the display"; }
    [ -x "$clone/build/pelmora" ] || fail "studio.sh built no build/pelmora"
}

# The tests ctest knows in a build folder, one name a line; an executable of GoogleTest cases
# that is not built yet stands as one <name>_NOT_BUILT line, so the names are cut to the part
# before the first dot or _NOT_BUILT: one line per test program or script family.
test_families() {
    ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' |
        sed -e 's/_NOT_BUILT$//' -e 's/\..*$//' | sort -u
}

cache_option() { sed -n "s/^$2:BOOL=//p" "$1/CMakeCache.txt"; }

check_tests_there() {
    local when=$1 option
    for option in PELMORA_TESTS PELMORA_BENCH PELMORA_MEMCHECK; do
        [ "$(cache_option "$clone/build" "$option")" = ON ] || fail "$when: $option is not ON in build/"
    done
    [ "$(cache_option "$clone/build" PELMORA_SANITIZE)" = OFF ] || fail "$when: build/ is a sanitizer build"
    diff <(test_families "$reference") <(test_families "$clone/build") >"$work/families.diff" ||
        { cat "$work/families.diff"; fail "$when: ctest in build/ does not know the tests this build knows"; }
    echo "$when: $(test_families "$clone/build" | wc -l) test programs and families known"
}

studio_run "$work/studio-first.log"
echo "studio.sh first: built build/pelmora, stopped for want of a display"
bash "$clone/scripts/test.sh" --configure-only >"$work/test-configure.log" 2>&1 ||
    { tail -n 40 "$work/test-configure.log"; fail "test.sh --configure-only failed"; }
check_tests_there "test.sh after studio.sh"
studio_run "$work/studio-again.log"
check_tests_there "studio.sh after test.sh"
echo "PASS"
