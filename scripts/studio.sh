#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the studio in Release and starts it from the folder that holds images/. The build folder
# build/ is the one scripts/test.sh tests, configured with the same options (scripts/lib/options.sh);
# only the studio itself is built here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# After the install: the options use ccache and mold when they are there.
source "$root/scripts/lib/options.sh"
cmake -S "$root" -B "$root/build" "${release_options[@]}"
cmake --build "$root/build" --target pelmora
cd "$root"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No graphical display: start the studio from a desktop session, or run it under a virtual" >&2
    echo "display with:  cd $root && xvfb-run -a build/pelmora" >&2
    exit 2
fi
exec "$root/build/pelmora"
