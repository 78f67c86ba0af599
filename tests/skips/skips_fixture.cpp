// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cases for the skip check's own test, skipped as a test of the studio would be: one says why,
// one does not, and one runs.
#include <gtest/gtest.h>

TEST(Skips, SaysWhy) {
    GTEST_SKIP() << "this machine has no second screen";
}

TEST(Skips, SaysNothing) {
    GTEST_SKIP();
}

TEST(Skips, Runs) {
    SUCCEED();
}
