// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fieldsize.h"

#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>

namespace {

// Checks how FieldSize::determine turns sheet, grid and wanted sizes into steps, a maximum, a real
// size, cell counts and a picture size. The helper packs the eight numbers into Inputs so that a
// table row or a test can give them in one line. Each test then runs determine and compares the
// accessors with worked figures; the later ones call it again on the same object, which still
// holds the earlier results.
FieldSize::Inputs inputs(int sheetW, int sheetH, int cols, int rows, int gridW, int gridH,
                         int wantedW, int wantedH) {
    FieldSize::Inputs in;
    in.sheetWidth = sheetW;
    in.sheetHeight = sheetH;
    in.columns = cols;
    in.rows = rows;
    in.gridWidth = gridW;
    in.gridHeight = gridH;
    in.wantedWidth = wantedW;
    in.wantedHeight = wantedH;
    return in;
}

struct SizeRow {
    const char* name;
    FieldSize::Inputs in;
    const char* maxText;
    const char* realText;
    int columns, rows, imageWidth, imageHeight;
};

class FieldSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(FieldSizes, LabelsCountsAndPicture) {
    const SizeRow& row = GetParam();
    FieldSize size;
    size.determine(row.in);
    EXPECT_EQ(size.maxText().toStdString(), row.maxText);
    EXPECT_EQ(size.realText().toStdString(), row.realText);
    EXPECT_EQ(size.columnCount(), row.columns);
    EXPECT_EQ(size.rowCount(), row.rows);
    EXPECT_EQ(size.imageWidth(), row.imageWidth);
    EXPECT_EQ(size.imageHeight(), row.imageHeight);
}

// In WantedFits the step is 256 / 8 = 32. The grid's 914 pixels hold 28 whole steps, and 28 x 31
// is 868; the wanted 500 holds 15 steps, so 480. A wanted 5000 is held to 868 first, which leaves
// 27 steps, 864. Division truncates towards zero: 108 / 8 is 13, and -70 becomes -64, though
// counts stay at 1 or more and the picture at 0 or more. In the capped row 1200 pixels hold 600
// steps of 2, but the counts stop at 500.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldSizes,
    ::testing::Values(
        SizeRow{"WantedFits", inputs(256, 128, 8, 4, 914, 688, 500, 300), "868x651", "480x288", 15,
                9, 480, 288},
        SizeRow{"WantedAboveMaximum", inputs(256, 128, 8, 4, 914, 688, 5000, 5000), "868x651",
                "864x640", 27, 20, 864, 640},
        SizeRow{"WantedZero", inputs(256, 128, 8, 4, 914, 688, 0, 0), "868x651", "0x0", 1, 1, 0, 0},
        SizeRow{"StepOfOnePixel", inputs(20, 20, 20, 20, 914, 688, 50, 50), "0x0", "0x0", 1, 1, 0,
                0},
        SizeRow{"StepTruncatedNotRounded", inputs(108, 108, 8, 8, 200, 200, 100, 100), "180x180",
                "91x91", 7, 7, 91, 91},
        SizeRow{"NegativeWanted", inputs(256, 128, 8, 4, 914, 688, -70, -1), "868x651", "-64x0", 1,
                1, 0, 0},
        SizeRow{"HugeFieldCappedAt500Cells", inputs(20, 20, 10, 10, 2400, 2400, 5000, 5000),
                "1200x1200", "1200x1200", 500, 500, 1200, 1200}),
    [](const auto& info) { return info.param.name; });

TEST(FieldSize, StepsAndMaximum) {
    FieldSize size;
    size.determine(inputs(256, 128, 8, 4, 914, 688, 500, 300));
    EXPECT_EQ(size.StepWidth(), 32);
    EXPECT_EQ(size.StepHeight(), 32);
    EXPECT_EQ(size.MaxFieldWidth(), 868);
    EXPECT_EQ(size.MaxFieldHeight(), 651);
    EXPECT_EQ(size.FieldWidth(), 480);
    EXPECT_EQ(size.FieldHeight(), 288);
}

TEST(FieldSize, PressingTwiceGivesTheSame) {
    FieldSize size;
    size.determine(inputs(256, 128, 8, 4, 914, 688, 500, 300));
    const QString first = size.realText();
    size.determine(inputs(256, 128, 8, 4, 914, 688, 500, 300));
    EXPECT_EQ(size.realText(), first);
    EXPECT_EQ(size.maxText(), QStringLiteral("868x651"));
}

TEST(FieldSize, StepOfZeroRaisesBeforeTheFieldChanges) {
    FieldSize size;
    size.determine(inputs(256, 128, 8, 4, 914, 688, 500, 300));
    // The zero step is stored before the division by it throws, so StepWidth reads 0 while both
    // texts keep the earlier result.
    EXPECT_THROW(size.determine(inputs(0, 0, 5, 5, 914, 688, 500, 300)), DivisionByZeroError);
    EXPECT_EQ(size.StepWidth(), 0);
    EXPECT_EQ(size.realText(), QStringLiteral("480x288"));
    EXPECT_EQ(size.maxText(), QStringLiteral("868x651"));
    // A zero step in one direction is enough: 100 / 5 is 20, but 3 / 5 truncates to 0.
    EXPECT_THROW(size.determine(inputs(100, 3, 5, 5, 914, 688, 500, 300)), DivisionByZeroError);
}

}  // namespace
