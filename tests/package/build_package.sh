#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and unpacks it into a scratch
# root for the checks that follow: build_package.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
[ -x "$build/pelmora" ] || { echo "build the studio first: $build/pelmora is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
shopt -s nullglob
debs=("$work"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one package, found: ${debs[*]:-none}"
    exit 1
fi
mv "${debs[0]}" "$work/"
dpkg -x "$work/${debs[0]##*/}" "$work/root"
echo "built ${debs[0]##*/}"
