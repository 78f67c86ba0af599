#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the `pelmora` launcher of the unpacked package (on Qt's offscreen platform) and reads the
# studio's current directory from /proc while it runs: the folder it works in, which is where
# every export lands. check_launcher.sh <work folder> <source folder>
set -uo pipefail
export LC_ALL=C.UTF-8
work=$1
source=$2
root="$work/root"
launcher="$root/usr/bin/pelmora"
studio="$root/usr/libexec/pelmora/pelmora"
shipped="$root/usr/share/pelmora"
scratch="$work/launcher"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts the launcher in <start> with HOME=<home> and prints the folder the studio works in,
# or "not started"; the studio is stopped again. Its error output goes to $scratch/stderr.
working_folder() {
    local start=$1 home=$2
    shift 2
    (cd "$start" && HOME=$home QT_QPA_PLATFORM=offscreen exec "$launcher" "$@") 2>"$scratch/stderr" &
    local pid=$! folder="not started"
    for _ in $(seq 1 200); do
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$studio")" ]; then
            folder=$(readlink "/proc/$pid/cwd")
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$folder"
}

expect_folder() {
    local what=$1 expected=$2 actual=$3
    [ "$actual" = "$expected" ] || fail "$what: works in '$actual', expected '$expected'"
}

# From a folder without images/: the author's ~/Pelmora, filled with the shipped pictures.
home="$scratch/home"
mkdir -p "$home" "$scratch/elsewhere"
expect_folder "from a folder without images/" "$home/Pelmora" "$(working_folder "$scratch/elsewhere" "$home")"
for picture in "$source"/images/*.bmp "$source"/images/*.png; do
    cmp -s "$picture" "$home/Pelmora/images/${picture##*/}" || fail "${picture##*/} was not copied"
done

# A picture the author changed stays; one the author removed comes back.
printf 'changed by the author' >"$home/Pelmora/images/object1.bmp"
rm "$home/Pelmora/images/event3.bmp"
expect_folder "second start" "$home/Pelmora" "$(working_folder "$scratch/elsewhere" "$home")"
[ "$(cat "$home/Pelmora/images/object1.bmp")" = 'changed by the author' ] || fail "the author's object1.bmp was replaced"
cmp -s "$source/images/event3.bmp" "$home/Pelmora/images/event3.bmp" || fail "event3.bmp was not copied again"
[ -z "$(find "$home/Pelmora" -name '*.part')" ] || fail "a partial copy was left behind"

# From a folder that has images/: that folder, and no folder of the author's is made.
fresh="$scratch/fresh-home"
mkdir -p "$fresh" "$scratch/project/images"
expect_folder "from a folder with images/" "$scratch/project" "$(working_folder "$scratch/project" "$fresh")"
[ -e "$fresh/Pelmora" ] && fail "~/Pelmora was made although the folder has images/"

# From the menu (--own-folder): the author's folder, even where images/ exists.
expect_folder "from the menu" "$fresh/Pelmora" "$(working_folder "$scratch/project" "$fresh" --own-folder)"
[ -f "$fresh/Pelmora/images/event8.bmp" ] || fail "the menu start did not fill ~/Pelmora"

# No folder of the author's can be made (HOME is a file): the studio still starts, in the
# shipped pictures' folder, and the reason is printed.
printf 'not a folder' >"$scratch/home-file"
expect_folder "without a folder of the author's" "$(readlink -f "$shipped")" \
    "$(working_folder "$scratch/elsewhere" "$scratch/home-file")"
grep -q 'не удалось создать папку' "$scratch/stderr" || fail "no reason printed: $(cat "$scratch/stderr")"

# A word the launcher does not know: the usage, and no studio.
(cd "$scratch/elsewhere" && HOME=$home "$launcher" --bogus) 2>"$scratch/stderr"
status=$?
[ $status -eq 2 ] || fail "an unknown option gave status $status"
grep -q -- '--own-folder' "$scratch/stderr" || fail "an unknown option printed no usage"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "launcher works where expected"
