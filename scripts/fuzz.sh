#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, then runs every target (or the one named) for the
# given seconds (60 by default) from a fresh copy of its seed corpus, as many at once as there
# are cores. A crash, a leak, a sanitizer report, a hang or a broken property fails the run; the
# input that did it is kept in build-fuzz/fuzz-findings/<target>/ and the tail of the log is
# shown.
#   bash scripts/fuzz.sh [target|all] [seconds]
#   bash scripts/fuzz.sh --build-only      build every target and stop
# Targets: bmp png framenumber description dirlist. Installs nothing (scripts/install-deps.sh
# brings clang and its runtime).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
all=(bmp png framenumber description dirlist)
targets=("${all[@]}")
build_only=no
if [ "${1:-}" = --build-only ]; then
    build_only=yes
    shift
fi
if [ $# -ge 1 ] && [ "$1" != all ]; then
    case " ${all[*]} " in
        *" $1 "*) targets=("$1") ;;
        *) echo "unknown fuzz target '$1'; one of: ${all[*]}" >&2; exit 2 ;;
    esac
fi
seconds=${2:-60}

# Built whole and seldom edited, so each library is compiled as one file, as in the sanitizer build.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELMORA_FUZZ=ON -DPELMORA_TESTS=OFF -DPELMORA_BENCH=OFF -DPELMORA_UNITY=ON >/dev/null
cmake --build "$build" --target fuzz_seeds "${targets[@]/#/fuzz_}"
[ "$build_only" = yes ] && exit 0

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/fuzz/fuzz_seeds" "$seeds"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target from a fresh copy of its seeds; its exit status goes to its status file.
fuzz_one() {
    local target=$1 corpus="$build/fuzz-corpus/$1" findings="$build/fuzz-findings/$1"
    local log="$build/fuzz-logs/$1.log" status=0 dictionary=()
    rm -rf "$corpus"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    cp "$seeds/$target"/* "$corpus"/
    [ -f "$root/fuzz/$target.dict" ] && dictionary=(-dict="$root/fuzz/$target.dict")
    echo "== fuzz_$target for ${seconds}s from $(ls "$corpus" | wc -l) seeds"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
        -print_final_stats=1 -artifact_prefix="$findings/" "${dictionary[@]}" "$corpus" \
        >"$log" 2>&1 || status=$?
    echo "$status" >"$build/fuzz-logs/$target.status"
}

# As many targets at once as there are cores: each still runs its full seconds.
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
wait

failed=()
summary=()
for target in "${targets[@]}"; do
    log="$build/fuzz-logs/$target.log"
    status=$(cat "$build/fuzz-logs/$target.status" 2>/dev/null || echo "?")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    summary+=("$(printf '%-12s %10s runs %8s exec/s  corpus %s' "$target" "${runs:-?}" "${speed:-?}" "$(ls "$build/fuzz-corpus/$target" | wc -l)")")
    if [ "$status" != 0 ]; then
        failed+=("$target")
        echo "fuzz_$target FAILED (exit $status); log $log, input in $build/fuzz-findings/$target/" >&2
        tail -n 60 "$log" >&2
    fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
