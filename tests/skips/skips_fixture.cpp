// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cases for the skip check's own test, skipped as a test of the studio would be: for a reason
// the check accepts, for one it does not, for root's rights (a case missing from
// PRIVILEGED_CASES), for no reason, and one runs.
#include <gtest/gtest.h>

TEST(Skips, SaysAnAcceptedReason) {
    GTEST_SKIP() << "this machine has /images";
}

TEST(Skips, SaysAnotherReason) {
    GTEST_SKIP() << "this machine has no second screen";
}

TEST(Skips, SaysRootRights) {
    GTEST_SKIP() << "running with root rights: file permissions do not stop this process";
}

TEST(Skips, SaysNothing) {
    GTEST_SKIP();
}

TEST(Skips, Runs) {
    SUCCEED();
}
