// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A loaded sheet is whole RGB pixels, the colours stored under any transparency, and comes with
// the opacity of every pixel when some pixel is not fully opaque (the words a fragment is told
// by), wherever on the sheet that pixel is.
#include "mapeditor/tilesheetloader.h"
#include "tests/support/core/scratchfolder.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

struct OpacityCase {
    const char* name;
    QImage::Format format;   // what the sheet is written from: ARGB32 makes an 8-bit RGBA PNG
    int translucentFromRow;  // -1: every pixel opaque
};

// 7 x 5 pixels of differing colours; from the given row on, every other pixel is translucent and
// one is fully transparent.
QImage sourceSheet(const OpacityCase& row) {
    QImage sheet(7, 5, row.format);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            int alpha = 255;
            if (row.translucentFromRow >= 0 && y >= row.translucentFromRow && (x + y) % 2 == 1)
                alpha = x == 1 ? 0 : 40 * x;
            sheet.setPixelColor(x, y, QColor(30 * x, 50 * y, 200 - 20 * x, alpha));
        }
    return sheet;
}

class TileSheetOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(TileSheetOpacity, SheetKeepsTheStoredColoursAndTheMapEveryOpacity) {
    const OpacityCase& row = GetParam();
    ScratchFolder folder(false);
    const QString path = folder.filePath(QStringLiteral("sheet.png"));
    const QImage source = sourceSheet(row);
    ASSERT_TRUE(source.save(path, "PNG"));

    const LoadedTileSheet loaded = loadTileSheet(path);
    ASSERT_EQ(loaded.sheet.size(), source.size());
    EXPECT_FALSE(loaded.sheet.hasAlphaChannel());
    if (row.translucentFromRow < 0)
        EXPECT_TRUE(loaded.alpha.isNull());
    else
        ASSERT_EQ(loaded.alpha.size(), source.size());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            const QColor stored = source.pixelColor(x, y);
            EXPECT_EQ(loaded.sheet.pixel(x, y), qRgb(stored.red(), stored.green(), stored.blue()));
            EXPECT_EQ(loaded.copy.pixel(x, y), loaded.sheet.pixel(x, y));
            if (!loaded.alpha.isNull()) {
                EXPECT_EQ(loaded.alpha.constScanLine(y)[x], stored.alpha());
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    MapEditor, TileSheetOpacity,
    ::testing::Values(OpacityCase{"Rgba8Opaque", QImage::Format_ARGB32, -1},
                      OpacityCase{"Rgba8TranslucentFromTheTop", QImage::Format_ARGB32, 0},
                      OpacityCase{"Rgba8OpaqueRowsFirst", QImage::Format_ARGB32, 3},
                      OpacityCase{"Rgba16OpaqueRowsFirst", QImage::Format_RGBA64, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
