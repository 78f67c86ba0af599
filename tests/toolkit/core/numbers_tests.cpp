// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/numbers.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>

// Pins down three number rules: ties round to the even neighbour, text drops needless digits and
// the sign of zero, and a zero divisor throws instead of yielding infinity or NaN.
TEST(Numbers, RoundsHalvesToEven) {
    const std::pair<double, double> cases[] = {{12.5, 12}, {13.5, 14},  {-2.5, -2}, {0.5, 0},
                                               {1.5, 2},   {2.4999, 2}, {-1.6, -2}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(numbers::roundHalfEven(value), expected) << value;
}

TEST(Numbers, TextIsShortestUpTo15Digits) {
    const std::pair<double, const char*> cases[] = {{20, "20"},   {-3, "-3"},
                                                    {0.5, "0.5"}, {-0.0, "0"},
                                                    {864, "864"}, {1.0 / 3, "0.333333333333333"}};
    for (auto [value, expected] : cases) EXPECT_EQ(numbers::numberText(value), expected) << value;
}

TEST(Numbers, DivisionByZeroRaises) {
    EXPECT_THROW(numbers::divide(1, 0), DivisionByZeroError);
    EXPECT_THROW(numbers::roundedQuotient(0, 0), DivisionByZeroError);
    EXPECT_EQ(numbers::roundedQuotient(300, 5), 60);
    // 12.5 and -3.5 are ties, so they give the even 12 and -4; truncation would give -3 for the
    // second.
    EXPECT_EQ(numbers::roundedQuotient(25, 2), 12);
    EXPECT_EQ(numbers::roundedQuotient(-7, 2), -4);
}
