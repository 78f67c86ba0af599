#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the studio needs to build, run and test; skips what is present.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev
          libbenchmark-dev fonts-dejavu-core xvfb xauth
          qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n python3-xlib python3-pil
          dpkg-dev desktop-file-utils appstream openbox xdotool dbus-daemon at-spi2-core python3-dbus
          orca python3-pyatspi
          metacity xfwm4 kwin-x11 kwin-style-breeze i3-wm fluxbox icewm
          clang libclang-rt-14-dev llvm pkgconf libxcb1-dev python3-png valgrind
          build-essential debhelper lintian autopkgtest man-db reuse gdb ccache mold)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
