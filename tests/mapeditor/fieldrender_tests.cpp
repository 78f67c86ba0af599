// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fieldrender.h"

#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/core/tcanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kPale = 0xfffff5ffu;
constexpr QRgb kBlack = 0xff000000u;

QImage sheetOf(int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.setPixel(x, y, qRgb(x * 9 % 256, y * 7 % 256, 77));
    return sheet;
}

// Places fragment `number` at (col, row) through the palette, as the author does.
void place(TileMaps& maps, int number, int col, int row) {
    const TileMaps::Cell cell = TileMaps::paletteCell(number);
    maps.pick(cell.col, cell.row);
    maps.toggle(col, row);
}

// The render written the slow, obvious way: the rectangle, then one stretched canvas copy per cell.
QImage reference(QSize size, QImage sheet, const Fragments& fragments, const TileMaps& maps,
                 int columns, int rows) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TCanvas canvas(&picture);
    TCanvas source(&sheet);
    canvas.setBrushColor(kPale);
    canvas.Rectangle(0, 0, 1500, 1500);
    const int w = fragments.FragmentWidth(), h = fragments.FragmentHeight();
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j)
            canvas.CopyRect(Rect(w * i, h * j, w * (i + 1), h * (j + 1)), source,
                            fragments.FragmentRects(maps.FieldMap(i, j)));
    return picture;
}

TEST(FieldRender, EmptyFieldIsPaleWithBlackLeftAndTopEdges) {
    Fragments fragments;
    TileMaps maps;
    QImage picture(20, 10, QImage::Format_RGB32);
    renderField(picture, sheetOf(8, 8), fragments, maps, 3, 3);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(picture.pixel(x, 0), kBlack);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(picture.pixel(0, y), kBlack);
    EXPECT_EQ(picture.pixel(19, 9), kPale);
    EXPECT_EQ(picture.pixel(1, 1), kPale);
}

TEST(FieldRender, MatchesStretchedCopiesCellByCell) {
    // 100 x 30 in 6 x 2: fragments 17 x 15, the last column overhanging the sheet by 2 pixels;
    // the extra column and row of the pass and cells beyond the picture are clipped.
    const QImage sheet = sheetOf(100, 30);
    Fragments fragments;
    fragments.split(100, 30, 6, 2);
    TileMaps maps;
    maps.palettePass(150, [](int, TileMaps::Cell) {});
    place(maps, 6, 0, 0);
    place(maps, 12, 1, 0);
    place(maps, 1, 2, 1);
    place(maps, 7, 3, 2);    // the column and row one beyond a 3 x 2 field
    place(maps, 150, 0, 1);  // beyond the split: an empty rectangle, nothing drawn
    ASSERT_EQ(maps.FieldMap(0, 1), 150);
    QImage picture(60, 40, QImage::Format_RGB32);
    renderField(picture, sheet, fragments, maps, 3, 2);
    const QImage expected = reference(picture.size(), sheet, fragments, maps, 3, 2);
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(picture.pixel(16, 2), 0xffffffffu);  // the overhang reads white
    EXPECT_EQ(picture.pixel(51, 30), sheet.pixel(0, 15));
}

TEST(FieldRender, LargeFieldOverASmallPictureDrawsOnlyWhatReachesIn) {
    // Every cell of a 500 x 500 field filled, over pictures that hold a few cells, whole or
    // cut at the right and bottom edges: the cells beyond add nothing.
    const QImage sheet = sheetOf(80, 40);
    Fragments fragments;
    fragments.split(80, 40, 8, 4);  // 10 x 10 fragments
    TileMaps maps;
    maps.palettePass(32, [](int, TileMaps::Cell) {});
    for (int i = 0; i <= 500; ++i)
        for (int j = 0; j <= 500; ++j) place(maps, 1 + (i * 7 + j) % 32, i, j);
    for (const QSize size : {QSize(37, 23), QSize(40, 30), QSize(1, 1), QSize(177, 153)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        renderField(picture, sheet, fragments, maps, 500, 500);
        EXPECT_EQ(picture, reference(size, sheet, fragments, maps, 500, 500))
            << size.width() << "x" << size.height();
    }
    // Over 1500 pixels the outline's right and bottom edges show, and what lies beyond them
    // keeps what the picture held.
    const TileMaps empty;
    QImage large(1502, 1501, QImage::Format_RGB32);
    large.fill(Qt::white);
    renderField(large, sheet, fragments, empty, 3, 3);
    EXPECT_EQ(large, reference(large.size(), sheet, fragments, empty, 3, 3));
    EXPECT_EQ(large.pixel(1499, 700), kBlack);
    EXPECT_EQ(large.pixel(1500, 700), 0xffffffffu);
}

TEST(FieldRender, NarrowCellsAndCellsCutToAnyWidth) {
    // Fragments one to nine pixels wide, and cells cut at the picture's right edge to every
    // width from one to nine: each row of a narrow cell is copied whole.
    const QImage sheet = sheetOf(90, 20);
    for (int columns = 10; columns <= 90; columns += 10) {
        Fragments fragments;
        fragments.split(90, 20, columns, 2);
        TileMaps maps;
        maps.palettePass(columns * 2, [](int, TileMaps::Cell) {});
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 3; ++j) place(maps, 1 + (i * 3 + j) % (columns * 2), i, j);
        const int w = fragments.FragmentWidth();
        for (int cut = 1; cut <= 9; ++cut) {
            QImage picture(3 * w + cut, 25, QImage::Format_RGB32);
            picture.fill(Qt::white);
            renderField(picture, sheet, fragments, maps, 40, 3);
            EXPECT_EQ(picture, reference(picture.size(), sheet, fragments, maps, 40, 3))
                << w << " wide, cut to " << cut;
        }
    }
}

TEST(FieldRender, MixedCellsAcrossTheRectangleEdges) {
    // Whole, overhanging, empty and beyond-the-split cells side by side over a picture wider
    // and taller than the rectangle: the field runs past its right edge and the picture's, and
    // ends above its bottom one, so the rectangle shows under the gaps, around the field and on
    // its far edges, and nothing is drawn beyond 1500 where no cell comes.
    const QImage sheet = sheetOf(100, 30);
    Fragments fragments;
    fragments.split(100, 30, 6, 2);  // 17 x 15, the last column overhanging the sheet
    TileMaps maps;
    maps.palettePass(150, [](int, TileMaps::Cell) {});
    for (int i = 0; i <= 89; ++i)
        for (int j = 0; j <= 110; ++j) {
            const int kind = (i + 2 * j) % 7;
            if (kind == 0) continue;
            place(maps, kind == 6 ? 150 : 1 + (i * 5 + j) % 12, i, j);
        }
    for (const int rows : {60, 110}) {
        QImage picture(1520, 1510, QImage::Format_RGB32);
        picture.fill(Qt::white);
        renderField(picture, sheet, fragments, maps, 89, rows);
        EXPECT_EQ(picture, reference(picture.size(), sheet, fragments, maps, 89, rows))
            << rows << " rows";
    }
}

TEST(FieldRender, ZeroSizedPictureDrawsNothing) {
    Fragments fragments;
    fragments.split(10, 10, 1, 1);
    TileMaps maps;
    maps.palettePass(1, [](int, TileMaps::Cell) {});
    place(maps, 1, 0, 0);
    QImage picture;
    renderField(picture, sheetOf(10, 10), fragments, maps, 1, 1);
    EXPECT_TRUE(picture.isNull());
}

}  // namespace
