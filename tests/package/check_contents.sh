#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads back the package that build_package.sh made: its name, control fields and file list,
# and the unpacked tree with the desktop entry and AppStream data through their validators and
# the manual pages through man.
#   check_contents.sh <work folder> <source folder> <version> <application id>
set -uo pipefail
export LC_ALL=C.UTF-8
work=$1
source=$2
version=$3
appid=$4
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

arch=$(dpkg --print-architecture)
deb="$work/pelmora_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb"; ls "$work"; exit 1; }
root="$work/root"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pelmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# The description as apt shows it: the synopsis, then the text of debian/control line by line.
expected_description=$(sed -n '/^Description:/,/^[^ ]/{/^Description:/s/^Description: //p; /^ /p}' \
    "$source/debian/control")
[ "$(field Description)" = "$expected_description" ] ||
    fail "Description is '$(field Description)', expected '$expected_description'"
[ "$(head -n 1 <<<"$(field Description)")" = "studio for making two-dimensional games" ] ||
    fail "the synopsis is '$(field Description | head -n 1)'"
grep -q ' ;' <<<"$(field Description)" && fail "the Description holds a list's separators"
depends=$(field Depends)
echo "Depends: $depends"
# The libraries come from dpkg-shlibdeps, with the versions the binary needs.
for library in libc6 'libstdc\+\+6' libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "(^|, )$library \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks $library (>= ...)"
done
for package in qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
    grep -Eq "(^|, )$package(,|$| \()" <<<"$depends" || fail "Depends lacks $package"
done

# Files: exactly these, owned by root, the two programs executable.
expected=$(
    cat <<LIST
-rwxr-xr-x ./usr/bin/pelmora
-rwxr-xr-x ./usr/libexec/pelmora/pelmora
-rw-r--r-- ./usr/share/applications/$appid.desktop
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/pelmora.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/pelmora.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/pelmora.svg
-rw-r--r-- ./usr/share/metainfo/$appid.metainfo.xml
-rw-r--r-- ./usr/share/man/man1/pelmora.1.gz
-rw-r--r-- ./usr/share/man/ru/man1/pelmora.1.gz
-rw-r--r-- ./usr/share/doc/pelmora/copyright
-rw-r--r-- ./usr/share/doc/pelmora/changelog.gz
LIST
    for picture in event1.bmp event2.bmp event3.bmp event4.bmp event5.bmp event6.bmp event7.bmp \
                   event8.bmp object1.bmp object2.bmp ground.png walker.bmp; do
        echo "-rw-r--r-- ./usr/share/pelmora/images/$picture"
    done
)
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ {print $1, $6}' <<<"$listing" | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
    fail "file list differs:"
    diff <(sort <<<"$expected") <(echo "$actual")
fi
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "owners: $owners"

# The unpacked tree: the studio, the pictures as shipped, the icons at their sizes.
[ "$(head -c 4 "$root/usr/libexec/pelmora/pelmora" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "the studio is not an ELF program"
sh -n "$root/usr/bin/pelmora" || fail "the launcher is not a valid shell script"
head -n 1 "$root/usr/bin/pelmora" | grep -qx '#!/bin/sh' || fail "the launcher does not start with #!/bin/sh"
for picture in "$source"/images/*.bmp "$source"/images/*.png; do
    cmp -s "$picture" "$root/usr/share/pelmora/images/${picture##*/}" || fail "${picture##*/} differs from the tree's"
done
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
for size in 48 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/pelmora.png"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/pelmora.svg" || fail "the SVG icon has no <svg>"

# The licence and the manual pages, which man shows without a warning in both languages.
cmp -s "$source/debian/copyright" "$root/usr/share/doc/pelmora/copyright" || fail "copyright differs from debian/copyright"
for page in man1/pelmora.1.gz ru/man1/pelmora.1.gz; do
    shown=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/$page" 2>"$work/man.stderr")
    [ -s "$work/man.stderr" ] && fail "man warns on $page: $(cat "$work/man.stderr")"
    case $page in
    ru/*) words=('ИМЯ' 'ГДЕ РАБОТАЕТ СТУДИЯ' '~/Pelmora' '--own-folder' 'ФАЙЛЫ' 'КОД ВОЗВРАТА') ;;
    *) words=('NAME' 'WHERE THE STUDIO WORKS' '~/Pelmora' '--own-folder' 'FILES' 'EXIT STATUS') ;;
    esac
    for word in "${words[@]}"; do
        grep -qF -- "$word" <<<"$shown" || fail "$page does not show '$word'"
    done
done

# The desktop entry and the AppStream data.
desktop="$root/usr/share/applications/$appid.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in 'Exec=pelmora --own-folder' 'Icon=pelmora' 'Name=Pelmora' 'Name[ru]=Пелмора' \
    'Comment[ru]=Создание двумерных игр: карты из листов фрагментов, анимированные объекты, события' \
    'Type=Application' 'Categories=Development;Graphics;2DGraphics;'; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
grep -q '^Path=' "$desktop" && fail "the desktop entry fixes a Path="
metainfo="$root/usr/share/metainfo/$appid.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<id>$appid</id>" "$metainfo" || fail "metainfo id is not $appid"
grep -q "<launchable type=\"desktop-id\">$appid.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $appid.desktop"
grep -q '<developer_name>' "$metainfo" || fail "metainfo has no developer_name"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no default screenshot"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package contents as expected"
