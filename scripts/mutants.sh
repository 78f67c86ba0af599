#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proof that the tests notice a regression: each patch of tests/mutants breaks one behaviour an
# author would notice. One at a time, the patch is applied to the tree, the studio and its tests
# are built (incrementally, in a build folder of their own), and the fast tests run; only when
# none fails do the desktop and screen reader tests run as well. A mutant some test fails on is
# KILLED, one that every test passes SURVIVED: a test is missing. The tree is put back after each
# patch, also when the run is interrupted.
#
#   scripts/mutants.sh [--build-dir DIR] [--sample K --seed S] [--fast-only] [--tested] [--list] [NAME ...]
#
# NAME picks mutants by name (01-split-rows-by-rows, its .patch, or 01 alone); --sample
# picks K of them, the same K for the same seed. --fast-only leaves out the slow tests, for a
# quick look while writing a test: a mutant they pass is then reported as "SURVIVED ... (fast
# tests only)". A kill names the tests that failed before ctest stopped at the first failures. Exit status: 0 when every mutant chosen was killed, 1 when one
# survived, 2 when a patch did not apply or a mutant did not build, or the tests fail without
# any mutant. --tested says every test has just passed on the tree as it is, in the build
# folder given (scripts/test.sh runs them all first): the run without a mutant is then skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
catalogue=$root/tests/mutants
build=$root/build-mutants
sample=
seed=0
list=false
fast_only=false
tested=false
names=()

usage() {
    sed -n 's/^#   //p' "$0" >&2
    exit 2
}

while (($#)); do
    case $1 in
        --build-dir) build=$(realpath -m "$2"); shift 2 ;;
        --sample) sample=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --list) list=true; shift ;;
        --fast-only) fast_only=true; shift ;;
        --tested) tested=true; shift ;;
        -h | --help) usage ;;
        -*) echo "mutants: unknown option $1" >&2; usage ;;
        *) names+=("${1%.patch}"); shift ;;
    esac
done

# The catalogue, or the mutants named, or a sample of it: each name ranked by a hash of the seed
# and the name, so that the same seed gives the same mutants however the catalogue grows.
all=()
for patch in "$catalogue"/*.patch; do all+=("$(basename "$patch" .patch)"); done
if ((${#names[@]})); then
    chosen=()
    for name in "${names[@]}"; do
        # A name or its number alone.
        found=("$catalogue/$name".patch)
        [[ -f ${found[0]} ]] || found=("$catalogue/$name"-*.patch)
        if [[ ${#found[@]} -ne 1 || ! -f ${found[0]} ]]; then
            echo "mutants: no mutant $name" >&2
            exit 2
        fi
        chosen+=("$(basename "${found[0]}" .patch)")
    done
elif [[ -n $sample ]]; then
    mapfile -t chosen < <(for name in "${all[@]}"; do
        printf '%s %s\n' "$(printf '%s/%s' "$seed" "$name" | sha256sum | cut -c1-16)" "$name"
    done | sort | head -n "$sample" | cut -d' ' -f2 | sort)
else
    chosen=("${all[@]}")
fi
if $list; then
    printf '%s\n' "${chosen[@]}"
    exit 0
fi

cd "$root"
applied_mark=$build/mutant-applied

# A run killed outright leaves its patch in the tree and its name in the build folder: put the
# tree back before anything else.
if [[ -f $applied_mark ]]; then
    left=$(cat "$applied_mark")
    if git apply -R --check "$catalogue/$left.patch" 2>/dev/null; then
        git apply -R "$catalogue/$left.patch"
        echo "mutants: $left was left applied by an interrupted run; the tree is put back" >&2
    fi
    rm -f "$applied_mark"
fi
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "mutants: the tree has uncommitted changes; commit or stash them first" >&2
    exit 2
fi

applied=
restore() {
    if [[ -n $applied ]]; then
        git apply -R "$catalogue/$applied.patch"
        rm -f "$applied_mark"
        applied=
    fi
}
trap restore EXIT
trap 'restore; exit 130' INT
trap 'restore; exit 143' TERM

log=$build/mutants-log
mkdir -p "$build"
: >"$log"

# A build folder of our own is made without the benchmarks, which no test runs; one given is
# built as it was configured.
configure=()
if [[ ! -f $build/CMakeCache.txt ]]; then
    configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=OFF)
    if command -v ccache >/dev/null; then
        configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
fi
jobs=$(nproc)

build_tree() {
    { cmake -S "$root" -B "$build" ${configure[@]+"${configure[@]}"} &&
        cmake --build "$build" -j "$jobs"; } \
        >>"$log" 2>&1
}

# The tests that need nothing beyond the build and finish in seconds; the desktop and screen
# reader roads take minutes. The package, the soak, memcheck, the licence check and the front
# door (a build of its own) test no behaviour a patch to the code can change, or take far too
# long.
fast_exclude='^(e2e|orca|package|memcheck|soak|soak-replay|licence|frontdoor)$'
slow_include='^(e2e|orca)$'

# The test programs beside the code a patch changes (tests/<its folder>/, as built): they kill
# most mutants, and building them alone relinks a few programs instead of every one.
near_programs() {
    local folder
    folder=$(sed -nE 's|^diff --git a/(.*)/[^/]+ b/.*|\1|p' "$1" | head -n 1)
    [[ -n $folder && -d $build/tests/$folder ]] || return 0
    find "$build/tests/$folder" -maxdepth 1 -type f -executable -name '*_tests' -printf '%f\n' |
        sort
}

# The tests a patch names on its "Caught by:" line, above its diff: those that caught it when it
# was written. Most mutants need nothing else, and then cost one compile, one relink and a test.
caught_by() {
    sed -nE '/^diff --git/q; s/^Caught by:[[:space:]]*//p' "$1" | tr -s '[:blank:]' '\n' | sed '/^$/d'
}

# The programs of the build that hold the tests named: a test's name starts with its program's.
programs_of() {
    local test
    for test in "$@"; do
        find "$build/tests" -type f -executable -name "${test%%.*}" -printf '%f\n' -quit
    done | sort -u
}

# ctest's pattern for exactly the tests named.
exactly() {
    local names
    names=$(printf '%s\n' "$@" | sed 's/[][\\.*^$+?(){}|]/\\&/g' | paste -sd '|')
    printf '^(%s)$' "$names"
}

build_programs() {
    cmake --build "$build" -j "$jobs" --target "$@" >>"$log" 2>&1
}

# Runs one set of tests; prints the names of those that failed, one a line.
failed_tests() {
    local output=$build/mutants-ctest status=0
    ctest --test-dir "$build" -j "$jobs" "$@" >"$output" 2>&1 || status=$?
    cat "$output" >>"$log"
    if ((status)); then
        sed -n '/The following tests FAILED:/,$p' "$output" |
            sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(([^)]*)\)[[:space:]]*$/\1/p'
        # A failure ctest did not list (a test that could not be found or discovered).
        grep -q 'The following tests FAILED:' "$output" || echo "(ctest exit $status)"
    fi
    return 0
}

# Without any mutant every test must pass, or a failure would be counted as a kill.
if ! build_tree; then
    echo "mutants: the tree does not build without any mutant; see $log" >&2
    exit 2
fi
slow_checked=false
if $tested; then
    slow_checked=true
else
    baseline=$(failed_tests -LE "$fast_exclude")
    if [[ -n $baseline ]]; then
        echo "mutants: the fast tests fail without any mutant: ${baseline//$'\n'/ }" >&2
        exit 2
    fi
fi

killed=0
survived=0
errors=0
for name in "${chosen[@]}"; do
    patch=$catalogue/$name.patch
    echo "=== $name" >>"$log"
    if ! git apply "$patch" >>"$log" 2>&1; then
        echo "ERROR $name: the patch does not apply"
        errors=$((errors + 1))
        continue
    fi
    applied=$name
    echo "$name" >"$applied_mark"
    # First the tests the patch names, then the programs beside the change; only a mutant they
    # all miss (or one they cannot build without the rest) needs the whole tree and every fast
    # test. A named test that misses is said in the log: the line wants mending.
    mapfile -t named < <(caught_by "$patch")
    failed=
    if ((${#named[@]})); then
        mapfile -t programs < <(programs_of "${named[@]}")
        if ((${#programs[@]} == 0)) || build_programs "${programs[@]}"; then
            failed=$(failed_tests -R "$(exactly "${named[@]}")")
        fi
        [[ -n $failed ]] || echo "$name: the tests it names did not catch it" >>"$log"
    fi
    mapfile -t near < <(near_programs "$patch")
    if [[ -z $failed ]] && ((${#near[@]})) && build_programs "${near[@]}"; then
        failed=$(failed_tests -LE "$fast_exclude" -R "^($(IFS='|'; echo "${near[*]}"))[.]" \
            --stop-on-failure)
    fi
    if [[ -n $failed ]]; then
        restore
        echo "KILLED $name: ${failed//$'\n'/ }"
        killed=$((killed + 1))
        continue
    fi
    if ! build_tree; then
        echo "ERROR $name: the mutant does not build (see $log)"
        errors=$((errors + 1))
        restore
        continue
    fi
    failed=$(failed_tests -LE "$fast_exclude" --stop-on-failure)
    if [[ -z $failed ]] && $fast_only; then
        restore
        echo "SURVIVED $name (fast tests only)"
        survived=$((survived + 1))
        continue
    fi
    if [[ -z $failed ]]; then
        if ! $slow_checked; then
            # The slow tests, too, must pass without the mutant before they can kill one.
            restore
            build_tree || { echo "mutants: the tree no longer builds" >&2; exit 2; }
            baseline=$(failed_tests -L "$slow_include")
            if [[ -n $baseline ]]; then
                echo "mutants: the desktop tests fail without any mutant: ${baseline//$'\n'/ }" >&2
                exit 2
            fi
            slow_checked=true
            git apply "$patch"
            applied=$name
            echo "$name" >"$applied_mark"
            build_tree
        fi
        failed=$(failed_tests -L "$slow_include" --stop-on-failure)
    fi
    restore
    if [[ -n $failed ]]; then
        echo "KILLED $name: ${failed//$'\n'/ }"
        killed=$((killed + 1))
    else
        echo "SURVIVED $name"
        survived=$((survived + 1))
    fi
done

# The build folder back to the tree as it is, for the next run and anyone using it.
build_tree || { echo "mutants: the tree no longer builds" >&2; exit 2; }
echo "mutants: $killed killed, $survived survived of ${#chosen[@]}"
((errors == 0)) || exit 2
((survived == 0)) || exit 1
