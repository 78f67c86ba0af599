#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A longer random-input soak of the studio built with AddressSanitizer and
# UndefinedBehaviorSanitizer (tools/soak/soak.py):
#
#   bash scripts/soak.sh --minutes 60 [--seed S] [any option of tools/soak/soak.py]
#   bash scripts/soak.sh --minutes 60 --io-faults 0.05    # on a disk failing 5 % of operations
#
# Builds the sanitizer build first when it is missing or out of date (PELMORA_SOAK_BUILD names
# another build folder). New faults go to /tmp/soak-faults.md, their short replays to
# tests/soak/replays/; the run's report is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_SOAK_BUILD:-$root/build-sanitize}
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON \
          -DPELMORA_BENCH=OFF
fi
cmake --build "$build" --target pelmora pelmora_faultshim -j "$(nproc)"
exec /usr/bin/python3 "$root/tools/soak/soak.py" --binary "$build/pelmora" \
     --images "$root/images" "$@"
