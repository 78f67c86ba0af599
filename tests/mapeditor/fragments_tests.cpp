// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fragments.h"

#include <gtest/gtest.h>

namespace {

// Checks how Fragments cuts a sheet into a numbered table of rectangles. Each test calls split and
// then reads the count, the rounded fragment size or single entries, which are numbered from 1
// along the rows. Some tests split the same table twice, because entries beyond the new count
// outlive the second split.
struct SplitRow {
    const char* name;
    int sheetWidth, sheetHeight, columns, rows;
    int count, width, height;
};

class SplitSizes : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitSizes, CountAndRoundedSize) {
    const SplitRow& row = GetParam();
    Fragments table;
    table.split(row.sheetWidth, row.sheetHeight, row.columns, row.rows);
    EXPECT_EQ(table.FragmentCount(), row.count);
    EXPECT_EQ(table.FragmentWidth(), row.width);
    EXPECT_EQ(table.FragmentHeight(), row.height);
}

// Sizes are rounded to the nearest whole pixel, and a half goes to the even neighbour: 100 / 8 =
// 12.5 gives 12, but 108 / 8 = 13.5 gives 14. The count is columns times rows even when fragments
// have no size, as with 3 / 20, which rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitSizes,
    ::testing::Values(SplitRow{"Sheet256x128In4x2", 256, 128, 4, 2, 8, 64, 64},
                      SplitRow{"HalfRoundsDownToEven", 100, 100, 8, 1, 8, 12, 100},
                      SplitRow{"HalfRoundsUpToEven", 108, 108, 8, 8, 64, 14, 14},
                      SplitRow{"RoundedUpOverhangs", 100, 30, 6, 1, 6, 17, 30},
                      SplitRow{"EmptySheet", 0, 0, 5, 5, 25, 0, 0},
                      SplitRow{"NarrowerThanColumns", 3, 3, 20, 20, 400, 0, 0},
                      SplitRow{"OneByOne", 7, 9, 1, 1, 1, 7, 9}),
    [](const auto& info) { return info.param.name; });

TEST(Fragments, RectanglesRunRowByRow) {
    Fragments table;
    table.split(256, 128, 4, 2);
    EXPECT_EQ(table.FragmentRects(1), Rect(0, 0, 64, 64));
    EXPECT_EQ(table.FragmentRects(2), Rect(64, 0, 128, 64));
    EXPECT_EQ(table.FragmentRects(4), Rect(192, 0, 256, 64));
    EXPECT_EQ(table.FragmentRects(5), Rect(0, 64, 64, 128));
    EXPECT_EQ(table.FragmentRects(8), Rect(192, 64, 256, 128));
    EXPECT_EQ(table.FragmentRects(9), TRect{});
}

TEST(Fragments, RoundedUpFragmentReachesBeyondTheSheet) {
    Fragments table;
    table.split(100, 10, 6, 1);
    // 100 / 6 rounds up to 17, so the sixth fragment starts at 5 x 17 = 85 and ends 2 pixels past
    // the sheet.
    EXPECT_EQ(table.FragmentRects(6), Rect(85, 0, 102, 10));
}

TEST(Fragments, SmallerSplitKeepsTheHigherEntries) {
    Fragments table;
    table.split(100, 100, 5, 5);
    table.split(100, 100, 2, 2);
    EXPECT_EQ(table.FragmentCount(), 4);
    EXPECT_EQ(table.FragmentRects(4), Rect(50, 50, 100, 100));
    // The second split rewrites entries 1 to 4 only, so entry 5 is still the end of the first row
    // of 20 pixel fragments.
    EXPECT_EQ(table.FragmentRects(5), Rect(80, 0, 100, 20));
    EXPECT_EQ(table.FragmentRects(25), Rect(80, 80, 100, 100));
    EXPECT_EQ(table.FragmentRects(26), TRect{});
}

TEST(Fragments, EntryZeroStaysEmpty) {
    Fragments table;
    EXPECT_EQ(table.FragmentCount(), 0);
    table.split(400, 400, 20, 20);
    // This split rewrites entries 1 to 3, which leaves entry 400 from the split before it. Numbers
    // outside the table, below 0 or past its end, read as an empty rectangle.
    table.split(7, 3, 3, 1);
    EXPECT_EQ(table.FragmentRects(0), TRect{});
    EXPECT_EQ(table.FragmentRects(400), Rect(380, 380, 400, 400));
    EXPECT_EQ(table.FragmentRects(-1), TRect{});
    EXPECT_EQ(table.FragmentRects(501), TRect{});
}

TEST(Fragments, EmptySheetGivesEmptyRectangles) {
    Fragments table;
    table.split(0, 0, 2, 2);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(table.FragmentRects(k).isEmpty()) << k;
}

}  // namespace
