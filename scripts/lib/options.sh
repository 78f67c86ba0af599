# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The options of the Release build in build/, which scripts/studio.sh and scripts/test.sh share.
# Both name every option, so whichever runs first, and whatever a hand configure left in the
# cache, the folder is configured the same way: the studio built by one is the studio the other
# tests, and the tests are always there.
# shellcheck disable=SC2034  # read by the scripts that source this file
release_options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=ON -DPELMORA_BENCH=ON
                 -DPELMORA_MEMCHECK=ON -DPELMORA_SANITIZE=OFF -DPELMORA_FUZZ=OFF -DPELMORA_UNITY=OFF
                 -DPELMORA_UNITY_BATCH=4)

# The options of the sanitizer build in build-sanitize/ (scripts/test.sh, scripts/soak.sh). It is
# built whole and never edited, so each library is compiled as one file (PELMORA_UNITY): Qt's
# headers parsed once a library instead of once a file. Its debug information is the line tables
# a sanitizer's report names the lines by (-g1), a tenth less to compile than a debugger's whole.
sanitize_options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
                  -DCMAKE_C_FLAGS_DEBUG=-g1 -DPELMORA_TESTS=ON -DPELMORA_BENCH=OFF
                  -DPELMORA_MEMCHECK=OFF -DPELMORA_SANITIZE=ON -DPELMORA_FUZZ=OFF -DPELMORA_UNITY=ON)

# Faster builds where the tools are there (scripts/install-deps.sh installs them): ccache gives
# back a compile it has seen, so the front door's clone, a mutant's undo and a second folder of
# the same flags cost little; mold links in a fraction of the time. A path under the tree is
# hashed as a relative one, so a copy of the tree elsewhere finds the same compiles. ccache
# learns a compile's headers from the dependency file the compiler writes anyway (depend mode):
# otherwise it would run the preprocessor over every header of every file it has not seen, half
# a second of Qt's headers a file on top of the compile, and a fresh machine has seen none.
if command -v ccache >/dev/null; then
    release_options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    sanitize_options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
    export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
fi
if command -v mold >/dev/null; then
    release_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold
                      -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=mold)
    sanitize_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold
                       -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=mold)
fi
