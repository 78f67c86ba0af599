#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the user guide's pictures of the studio's windows (docs/screenshots/*.png) as they look
# now: builds the studio and its screenshot tour, starts the studio on a virtual X display
# (Xvfb, with openbox drawing window frames) in a scratch copy of the shipped pictures, and lets
# the tour drive it as an author would and photograph each window from the screen.
#   bash scripts/screenshots.sh [output folder]        (BUILD_DIR=... to use another build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshots}")
build=$(realpath -m "${BUILD_DIR:-$root/build}")
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target pelmora pelmora_screenshots

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
fi

# The studio works in a folder of its own, as when started from the menu; the tour draws its
# tile sheet and sprite strip there.
mkdir -p "$work/Pelmora/images" "$work/pictures"
cp "$root"/images/*.bmp "$work/Pelmora/images/"
status=0
(cd "$work/Pelmora" &&
    QT_PLUGIN_PATH="$build/screenshot-plugins" QT_QPA_GENERIC_PLUGINS="pelmorascreenshots:$work/pictures" \
        timeout 300 "$build/pelmora") || status=$?
if [ $status -ne 0 ] || [ ! -f "$work/pictures/active-object.png" ]; then
    echo "the screenshot tour failed (status $status)" >&2
    failure="${TMPDIR:-/tmp}/pelmora-screenshots-failure.png"
    [ -f "$work/pictures/failure.png" ] && cp "$work/pictures/failure.png" "$failure" &&
        echo "the screen at that moment: $failure" >&2
    exit 1
fi
mkdir -p "$out"
cp "$work"/pictures/*.png "$out/"
ls -l "$out"
