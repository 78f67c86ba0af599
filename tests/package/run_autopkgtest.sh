#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's own autopkgtest (debian/tests) on this machine: autopkgtest installs the built
# package and the tests' dependencies, then runs them against the installed studio.
#   run_autopkgtest.sh <work folder>
set -uo pipefail
work=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "the autopkgtest installs the package, which needs root: skipped"
    exit 77
fi
command -v autopkgtest >/dev/null || { echo "missing autopkgtest (scripts/install-deps.sh installs it)"; exit 1; }
arch=$(dpkg --print-architecture)
debs=("$work"/pelmora_*_"$arch".deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package in $work"; exit 1; }
rm -rf "$work/autopkgtest"
autopkgtest --output-dir "$work/autopkgtest" "${debs[0]}" "$work/src" -- null
