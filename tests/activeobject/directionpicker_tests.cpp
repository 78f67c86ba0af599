// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The direction picker's arithmetic on the 137 x 137 picker and on even sizes.
#include "activeobject/directionpicker.h"

#include <gtest/gtest.h>

namespace {

// Checks the picker's geometry with fixed numbers: the centre of a field, the direction a click
// picks and the point where an arrow ends. Directions are 1 right, 2 up, 3 left and 4 down, with y
// growing downwards. The centre of the 137 x 137 field, (68, 68), is the base from which the click
// and arrow expectations are measured.
TEST(ActiveObjectDirectionPicker, CentreRoundsHalvesToEven) {
    EXPECT_EQ(directionpicker::centre(137, 137), QPoint(68, 68));
    EXPECT_EQ(directionpicker::centre(139, 139), QPoint(70, 70));  // 69.5 -> 70
    EXPECT_EQ(directionpicker::centre(100, 41), QPoint(50, 20));
    EXPECT_EQ(directionpicker::centre(0, 1), QPoint(0, 0));
}

TEST(ActiveObjectDirectionPicker, ClicksPickTheNearerAxis) {
    struct Row {
        const char* name;
        int x, y, current, expected;
    };
    // Offsets count from (68, 68): (101, 100) is 33 right and 32 down, so right wins, while (100,
    // 100) ties at 32 and keeps the current direction. The far rows sit at the ends of the int
    // range, where taking 68 from the lowest int would overflow.
    const Row rows[] = {
        {"right end", 117, 68, 2, 1},
        {"up end", 68, 20, 1, 2},
        {"left end", 20, 68, 1, 3},
        {"down end", 68, 117, 1, 4},
        {"one right of centre", 69, 68, 3, 1},
        {"one above centre", 68, 67, 1, 2},
        {"diagonal keeps", 100, 100, 3, 3},
        {"anti-diagonal keeps", 36, 100, 2, 2},
        {"centre keeps", 68, 68, 4, 4},
        {"just off the diagonal", 101, 100, 3, 1},
        {"just under the diagonal", 100, 101, 3, 4},
        {"far outside", -2147483647 - 1, 68, 1, 3},
        {"far below", 68, 2147483647, 1, 4},
    };
    for (const Row& row : rows)
        EXPECT_EQ(directionpicker::directionFromClick(137, 137, row.x, row.y, row.current),
                  row.expected)
            << row.name;
}

TEST(ActiveObjectDirectionPicker, ArrowEndsLie20PixelsFromTheBorder) {
    EXPECT_EQ(directionpicker::arrowEnd(137, 137, 1), QPoint(117, 68));
    EXPECT_EQ(directionpicker::arrowEnd(137, 137, 2), QPoint(68, 20));
    EXPECT_EQ(directionpicker::arrowEnd(137, 137, 3), QPoint(20, 68));
    EXPECT_EQ(directionpicker::arrowEnd(137, 137, 4), QPoint(68, 117));
}

}  // namespace
