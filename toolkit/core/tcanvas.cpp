// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/tcanvas.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {
// Draws rectangles, lines and picture copies by writing 32-bit pixels straight into the rows of a
// QImage that the canvas points to but does not own. Rectangle and LineTo work through fill and
// plot, which clip to the picture and stay silent; Draw and CopyRect work out their own overlap
// and copy rows. Coordinates are widened to 64 bits before they are added or multiplied, so values
// near the int limits do not wrap. A finished operation ends in changed(), once, however many
// pixels it wrote. Rows are reinterpreted as QRgb, so the image must keep a four-byte pixel
// format.
constexpr QRgb kWhite = 0xffffffffu;
}

TCanvas::TCanvas(QImage* image, std::function<void()> onChange)
    : mImage(image), mOnChange(std::move(onChange)) {}

QRgb TCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mImage->width() || y >= mImage->height()) return kWhite;
    return reinterpret_cast<const QRgb*>(mImage->constScanLine(y))[x];
}

void TCanvas::plot(std::int64_t x, std::int64_t y, QRgb color) {
    // Tested while y is still 64-bit, because the cast to int below could turn a far-off row into
    // a valid one.
    if (x < 0 || y < 0 || x >= mImage->width() || y >= mImage->height()) return;
    reinterpret_cast<QRgb*>(mImage->scanLine(int(y)))[x] = color;
}

void TCanvas::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   QRgb color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, mImage->width());
    bottom = std::min<std::int64_t>(bottom, mImage->height());
    // Clamping can leave the range reversed: columns 12..20 on a picture 10 wide become 12..10.
    // std::fill must not be given such a range, so the call ends here.
    if (left >= right || top >= bottom) return;
    for (std::int64_t y = top; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(mImage->scanLine(int(y)));
        std::fill(line + left, line + right, color);
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    fill(left, top, right, bottom, mBrushColor);
    // The four edges go over the brush fill, so their order after it matters. A rectangle 2 pixels
    // wide or high has no inside left and shows only the pen.
    fill(left, top, right, std::int64_t(top) + 1, mPenColor);
    fill(left, std::int64_t(bottom) - 1, right, bottom, mPenColor);
    fill(left, top, std::int64_t(left) + 1, bottom, mPenColor);
    fill(std::int64_t(right) - 1, top, right, bottom, mPenColor);
    changed();
}

void TCanvas::MoveTo(int x, int y) {
    mPenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point belongs to the next segment.
    std::int64_t x0 = mPenPos.x(), y0 = mPenPos.y();
    const std::int64_t dx = std::llabs(std::int64_t(x) - x0), sx = x0 < x ? 1 : -1;
    const std::int64_t dy = -std::llabs(std::int64_t(y) - y0), sy = y0 < y ? 1 : -1;
    // dx is kept positive and dy negative, so err weighs both axes at once. From (0, 0) to (3, 1):
    // dx = 3, dy = -1, err = 2, and the pixels drawn are (0, 0), (1, 0) and (2, 1).
    std::int64_t err = dx + dy;
    // Steps outside the picture are still walked, with plot dropping their pixels, so the visible
    // part keeps its slope. A line of zero length draws nothing.
    while (!(x0 == x && y0 == y)) {
        plot(x0, y0, mPenColor);
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    mPenPos = QPoint(x, y);
    changed();
}

void TCanvas::Draw(int x, int y, const QImage& picture) {
    if (picture.isNull()) return;
    // Holding a QImage of its own also covers a picture that is the canvas's own image: scanLine
    // then detaches the target, and the rows are read as they were before drawing.
    const QImage source = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t(x) + source.width(), mImage->width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(y) + source.height(), mImage->height());
    for (std::int64_t row = top; row < bottom; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(int(row - y)));
        QRgb* to = reinterpret_cast<QRgb*>(mImage->scanLine(int(row)));
        std::copy(from + (left - x), from + (right - x), to + left);
    }
    changed();
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    if (dest.isEmpty() || sourceRect.isEmpty()) return;
    const std::int64_t dw = dest.width(), dh = dest.height();
    const std::int64_t sw = sourceRect.width(), sh = sourceRect.height();
    const std::int64_t left = std::max<std::int64_t>(dest.Left, 0);
    const std::int64_t right = std::min<std::int64_t>(dest.Right, mImage->width());
    const std::int64_t top = std::max<std::int64_t>(dest.Top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(dest.Bottom, mImage->height());
    // A destination wholly off the picture leaves before the snapshot is made and without a
    // notification.
    if (left >= right || top >= bottom) return;

    // Copying a canvas onto itself reads the picture as it was before the copy.
    std::optional<QImage> snapshot;
    if (source.mImage == mImage) snapshot = mImage->copy();
    const QImage& src = snapshot ? *snapshot : *source.mImage;
    const std::int64_t srcW = src.width(), srcH = src.height();

    // Copies at the same size (a fragment into a cell of its own size) move whole row spans:
    // the part of each row that lies inside the source is copied, the rest reads white.
    const bool sameSize = dw == sw && dh == sh;
    // dx leads from a destination column to its source column. With dest.Left = 10, dest.Right =
    // 15 and sourceRect.Left = -2, dx is -12 and inLeft is 12: columns 10 and 11 turn white, and
    // 12..14 take source columns 0..2.
    const std::int64_t dx = std::int64_t(sourceRect.Left) - dest.Left;
    const std::int64_t inLeft = std::clamp<std::int64_t>(-dx, left, right);
    // The lower bound inLeft keeps the span from reversing; when no source column is hit, both
    // ends meet and the row is all white.
    const std::int64_t inRight = std::clamp<std::int64_t>(srcW - dx, inLeft, right);

    // Row addresses from one look at each picture; this runs once per cell of a render.
    QRgb* const toBits = reinterpret_cast<QRgb*>(mImage->bits());
    // Strides count pixels of four bytes, to match the QRgb pointers they are added to.
    const std::int64_t toStride = mImage->bytesPerLine() / 4;
    const QRgb* const fromBits = reinterpret_cast<const QRgb*>(src.constBits());
    const std::int64_t fromStride = src.bytesPerLine() / 4;

    for (std::int64_t y = top; y < bottom; ++y) {
        // Measured from dest.Top, not from the clipped top, so a partly hidden copy does not
        // shift. Stretching 2 rows to 6 gives source offsets 0, 0, 0, 1, 1, 1.
        const std::int64_t sy =
            sourceRect.Top + (sameSize ? y - dest.Top : (y - dest.Top) * sh / dh);
        QRgb* to = toBits + y * toStride;
        if (sy < 0 || sy >= srcH) {
            std::fill(to + left, to + right, kWhite);
            continue;
        }
        const QRgb* line = fromBits + sy * fromStride;
        if (sameSize) {
            std::fill(to + left, to + inLeft, kWhite);
            std::copy(line + inLeft + dx, line + inRight + dx, to + inLeft);
            std::fill(to + inRight, to + right, kWhite);
            continue;
        }
        for (std::int64_t x = left; x < right; ++x) {
            // The same scaling for columns: shrinking 4 to 2 takes source offsets 0 and 2.
            const std::int64_t sx = sourceRect.Left + (x - dest.Left) * sw / dw;
            to[x] = (sx < 0 || sx >= srcW) ? kWhite : line[sx];
        }
    }
    changed();
}
