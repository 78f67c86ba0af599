#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# lintian on the built .changes, pedantic: no error and no warning; every info, pedantic or
# experimental tag left is one docs/packaging.md explains: a list item under its heading
# "Explained tags" that starts with the tag in backticks. Nothing else in the tree counts.
#   check_lintian.sh <work folder> <source folder>
#   check_lintian.sh --explained <source folder>     (prints the explained tags, one a line)
set -uo pipefail

explained_tags() {
    awk '/^#+ /{inside = ($0 ~ /^#+ Explained tags[[:space:]]*$/); next}
         inside && /^[-*] `[^`]+`/{split($0, parts, "`"); print parts[2]}' "$1/docs/packaging.md"
}

if [ "${1:-}" = --explained ]; then
    [ -f "$2/docs/packaging.md" ] || { echo "FAIL: no docs/packaging.md in $2"; exit 1; }
    explained_tags "$2"
    exit 0
fi
work=$1
source=$2
changes=("$work"/pelmora_*.changes)
[ -f "${changes[0]}" ] || { echo "FAIL: no .changes in $work"; exit 1; }

output=$(lintian --pedantic --display-info --display-experimental --fail-on error,warning \
    "${changes[0]}" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || { echo "FAIL: lintian reports errors or warnings"; exit 1; }
explained=$(explained_tags "$source")
failures=0
for tag in $(awk -F': ' '/^[IPX]: /{split($3, words, " "); print words[1]}' <<<"$output" | sort -u); do
    grep -qxF -- "$tag" <<<"$explained" || {
        echo "FAIL: lintian tag $tag is not explained in docs/packaging.md"
        failures=$((failures + 1))
    }
done
[ $failures -eq 0 ] || exit 1
echo "lintian: no error, no warning"
