// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fieldrender.h"

#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/core/tcanvas.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr QRgb kPale = 0xfffff5ffu;  // (255, 245, 255)
constexpr QRgb kBlack = 0xff000000u;
constexpr int kShortRow = 8;  // pixels

// A run of pixels in one colour, eight at a time where it can: a loop of unknown length is left
// scalar at -O2, eight known stores become two vector stores.
void fillPixels(QRgb* line, int count, QRgb color) {
    int x = 0;
    for (; x + 8 <= count; x += 8)
        for (int k = 0; k < 8; ++k) line[x + k] = color;
    for (; x < count; ++x) line[x] = color;
}

// The canvas's Rectangle(0, 0, 1500, 1500) in the pale brush and the black one-pixel pen,
// written straight on the part [x0, x1) x [y0, y1) of the picture: the inside pale, the outline
// on columns and rows 0 and 1499 (the right and bottom edges fall outside any picture smaller
// than 1500 pixels), and nothing beyond 1500 touched.
constexpr int kRectangleSide = 1500;

void paleWithOutline(uchar* bits, qsizetype stride, int x0, int y0, int x1, int y1) {
    x1 = std::min(x1, kRectangleSide);
    y1 = std::min(y1, kRectangleSide);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        if (y == 0 || y == kRectangleSide - 1) {
            fillPixels(line + x0, x1 - x0, kBlack);
            continue;
        }
        fillPixels(line + x0, x1 - x0, kPale);
        if (x0 == 0) line[0] = kBlack;
        if (x1 == kRectangleSide) line[kRectangleSide - 1] = kBlack;
    }
}

// A fragment reaching beyond the sheet or of another size than its cell: the canvas's copy,
// which reads white outside the sheet.
void copyThroughCanvas(QImage& picture, const QImage& sheet, const TRect& to, const TRect& from) {
    QImage source = sheet;  // shared, not copied: the canvas points at a picture of its own
    TCanvas(&picture).CopyRect(to, TCanvas(&source), from);
}

// Small fragments: a call to memcpy per row costs more than the row itself, and a row of a
// width known when compiled is a few moves.
template <int Width>
void copyRows(int rows, const uchar* in, qsizetype inStride, uchar* out, qsizetype outStride) {
    for (int y = 0; y < rows; ++y, in += inStride, out += outStride)
        std::memcpy(out, in, Width * sizeof(QRgb));
}

void copyShortRows(int width, int rows, const uchar* in, qsizetype inStride, uchar* out,
                   qsizetype outStride) {
    static_assert(kShortRow == 8);
    switch (width) {
        case 1:
            return copyRows<1>(rows, in, inStride, out, outStride);
        case 2:
            return copyRows<2>(rows, in, inStride, out, outStride);
        case 3:
            return copyRows<3>(rows, in, inStride, out, outStride);
        case 4:
            return copyRows<4>(rows, in, inStride, out, outStride);
        case 5:
            return copyRows<5>(rows, in, inStride, out, outStride);
        case 6:
            return copyRows<6>(rows, in, inStride, out, outStride);
        case 7:
            return copyRows<7>(rows, in, inStride, out, outStride);
        default:
            return copyRows<8>(rows, in, inStride, out, outStride);
    }
}
}  // namespace

void renderField(QImage& picture, const QImage& sheet, const Fragments& fragments,
                 const TileMaps& maps, int columns, int rows) {
    if (picture.isNull()) return;
    if (!sheet.isNull() && sheet.format() != QImage::Format_RGB32) {
        renderField(picture, sheet.convertToFormat(QImage::Format_RGB32), fragments, maps, columns,
                    rows);
        return;
    }
    const int pictureW = picture.width(), pictureH = picture.height();
    uchar* const pictureBits = picture.bits();
    const qsizetype pictureStride = picture.bytesPerLine();

    const int sheetW = sheet.width(), sheetH = sheet.height();
    const uchar* const sheetBits = sheet.constBits();
    const qsizetype sheetStride = sheet.bytesPerLine();

    // A cell of no width or height draws nothing, and neither does one that starts beyond the
    // picture's right or bottom edge: only the cells that reach into the picture are visited.
    const int w = fragments.FragmentWidth(), h = fragments.FragmentHeight();
    if (w <= 0 || h <= 0) {
        paleWithOutline(pictureBits, pictureStride, 0, 0, pictureW, pictureH);
        return;
    }
    const int lastCol =
        std::min(std::clamp(columns, 0, TileMaps::MaxFieldCells), (pictureW - 1) / w);
    const int lastRow = std::min(std::clamp(rows, 0, TileMaps::MaxFieldCells), (pictureH - 1) / h);

    // The rectangle lies under the cells, and a fragment wholly inside the sheet covers its
    // cell: the rectangle is drawn only where no such fragment comes, so no pixel is written
    // twice. Cells are disjoint and drawn a row of cells at a time, which keeps the writes close
    // together; the result is that of the rectangle and then the column-by-column pass.
    for (int j = 0; j <= lastRow; ++j) {
        const int top = h * j;
        const int rowsShown = std::min(h, pictureH - top);
        // The left edge of a run of cells without a whole fragment, whose rectangle is still
        // to be drawn: a run is drawn at once, an empty field as one fill a row of cells.
        int gapLeft = -1;
        auto drawGap = [&](int right) {
            if (gapLeft < 0) return;
            paleWithOutline(pictureBits, pictureStride, gapLeft, top, right, top + rowsShown);
            gapLeft = -1;
        };
        for (int i = 0; i <= lastCol; ++i) {
            const TRect from = fragments.FragmentRects(maps.FieldMap(i, j));
            const int left = w * i;
            const int columnsShown = std::min(w, pictureW - left);
            const bool wholeSource = !from.isEmpty() && from.width() == w && from.height() == h &&
                                     from.Left >= 0 && from.Top >= 0 && from.Right <= sheetW &&
                                     from.Bottom <= sheetH;
            if (!wholeSource) {
                if (gapLeft < 0) gapLeft = left;
                // An empty cell, or a fragment of no area, copies nothing; any other fragment
                // is copied over the rectangle.
                if (!from.isEmpty()) {
                    drawGap(left + columnsShown);
                    copyThroughCanvas(picture, sheet, Rect(left, top, left + w, top + h), from);
                }
                continue;
            }
            drawGap(left);
            // The render's usual case: a copy at one to one, rows moved straight and cut at the
            // picture's edge.
            const uchar* in = sheetBits + from.Top * sheetStride + from.Left * sizeof(QRgb);
            uchar* out = pictureBits + top * pictureStride + left * sizeof(QRgb);
            if (columnsShown <= kShortRow) {
                copyShortRows(columnsShown, rowsShown, in, sheetStride, out, pictureStride);
                continue;
            }
            for (int y = 0; y < rowsShown; ++y, in += sheetStride, out += pictureStride)
                std::memcpy(out, in, size_t(columnsShown) * sizeof(QRgb));
        }
        // ... and beyond the field's last column.
        if (gapLeft < 0) gapLeft = std::min(pictureW, w * (lastCol + 1));
        drawGap(pictureW);
    }
    // Below the field's last row.
    paleWithOutline(pictureBits, pictureStride, 0, std::min(pictureH, h * (lastRow + 1)), pictureW,
                    pictureH);
}
