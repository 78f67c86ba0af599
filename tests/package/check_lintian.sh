#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# lintian on the built .changes, pedantic: no error and no warning; every info or pedantic tag
# left is one the README's packaging section names with its reason.
#   check_lintian.sh <work folder> <source folder>
set -uo pipefail
work=$1
source=$2
changes=("$work"/pelmora_*.changes)
[ -f "${changes[0]}" ] || { echo "FAIL: no .changes in $work"; exit 1; }

output=$(lintian --pedantic --display-info --display-experimental --fail-on error,warning \
    "${changes[0]}" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || { echo "FAIL: lintian reports errors or warnings"; exit 1; }
failures=0
for tag in $(awk -F': ' '/^[IPX]: /{split($3, words, " "); print words[1]}' <<<"$output" | sort -u); do
    grep -qF "\`$tag\`" "$source/README.md" || {
        echo "FAIL: lintian tag $tag is not explained in README.md"
        failures=$((failures + 1))
    }
done
[ $failures -eq 0 ] || exit 1
echo "lintian: no error, no warning"
