#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package the distribution's way from a clean copy of the tree and unpacks it
# into a scratch root for the checks that follow: build_package.sh <source folder> <work folder>
# The copy holds the tracked and new files of the tree, none of its build folders. The package
# is built as the README tells an author to build it, with its own tests (debian/rules says
# which): they test the studio compiled with the package's flags, which no other build here uses
# (the test programs' own code is compiled at -O1 without debug information, tests/CMakeLists.txt).
set -euo pipefail
source=$1
work=$2
for tool in dpkg-buildpackage dh dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/src"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        (cd "$source" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
        tar -C "$source" --null -T - -cf - | tar -C "$work/src" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude=./.cache -cf - . | tar -C "$work/src" -xf -
fi

# One job more than the cores, as ninja takes by itself: a compile waiting on the disk leaves its
# core to the next, and this build is the longest test of the run.
export DEB_BUILD_OPTIONS="parallel=$(($(nproc) + 1))"
if ! (cd "$work/src" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
    tail -n 120 "$work/build.log"
    exit 1
fi
# The package's own test run must have run tests, and all of them must have passed.
grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$work/build.log" ||
    { echo "the package build ran no tests or lost one:"; grep -E 'tests passed|tests failed' "$work/build.log"; exit 1; }
arch=$(dpkg --print-architecture)
version=$(cd "$work/src" && dpkg-parsechangelog -S Version)
deb="$work/pelmora_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $deb:"; ls "$work"; exit 1; }
dpkg -x "$deb" "$work/root"
echo "built ${deb##*/}"
