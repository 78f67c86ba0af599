#include "mapeditor/fieldrender.h"

#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/tcanvas.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr QRgb kPale = 0xfffff5ffu;  // (255, 245, 255)
constexpr QRgb kBlack = 0xff000000u;
constexpr int kShortRow = 8;  // pixels

// The canvas's Rectangle(0, 0, 1500, 1500) in the pale brush and the black one-pixel pen,
// written straight on the picture: the inside pale, the outline on columns and rows 0 and 1499
// (the right and bottom edges fall outside any picture smaller than 1500 pixels), and nothing
// beyond 1500 touched.
void paleWithOutline(QImage& picture) {
    constexpr int kSide = 1500;
    const int right = std::min(picture.width(), kSide), bottom = std::min(picture.height(), kSide);
    if (picture.width() < kSide && picture.height() < kSide) {
        // The usual picture, smaller than the rectangle: all of it pale but the first row
        // and column.
        picture.fill(kPale);
        uchar* const bits = picture.bits();
        const qsizetype stride = picture.bytesPerLine();
        std::fill_n(reinterpret_cast<QRgb*>(bits), right, kBlack);
        for (int y = 1; y < bottom; ++y) *reinterpret_cast<QRgb*>(bits + y * stride) = kBlack;
        return;
    }
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        if (y == 0 || y == kSide - 1) {
            std::fill_n(line, right, kBlack);
            continue;
        }
        line[0] = kBlack;
        std::fill_n(line + 1, right - 1, kPale);
        if (right == kSide) line[kSide - 1] = kBlack;
    }
}
}  // namespace

void renderField(QImage& picture, const QImage& sheet, const Fragments& fragments,
                 const TileMaps& maps, int columns, int rows) {
    if (picture.isNull()) return;
    TCanvas canvas(&picture);
    paleWithOutline(picture);

    QImage source = sheet.format() == QImage::Format_RGB32
                        ? sheet
                        : sheet.convertToFormat(QImage::Format_RGB32);
    const TCanvas sourceCanvas(&source);
    const int sheetW = source.width(), sheetH = source.height();
    const int pictureW = picture.width(), pictureH = picture.height();
    const uchar* const sheetBits = source.constBits();
    const qsizetype sheetStride = source.bytesPerLine();
    uchar* const pictureBits = picture.bits();
    const qsizetype pictureStride = picture.bytesPerLine();

    // Cells are disjoint, so they are drawn a row of cells at a time, which keeps the writes
    // close together; the result is that of the column-by-column pass.
    const int w = fragments.FragmentWidth(), h = fragments.FragmentHeight();
    // A cell of no width or height draws nothing, and neither does one that starts beyond the
    // picture's right or bottom edge: only the cells that reach into the picture are visited.
    if (w <= 0 || h <= 0) return;
    const int lastCol =
        std::min(std::clamp(columns, 0, TileMaps::MaxFieldCells), (pictureW - 1) / w);
    const int lastRow = std::min(std::clamp(rows, 0, TileMaps::MaxFieldCells), (pictureH - 1) / h);
    for (int j = 0; j <= lastRow; ++j) {
        const int top = h * j;
        const int rowsShown = std::min(h, pictureH - top);
        for (int i = 0; i <= lastCol; ++i) {
            const TRect from = fragments.FragmentRects(maps.FieldMap(i, j));
            const int left = w * i;
            const bool wholeSource = !from.isEmpty() && from.width() == w && from.height() == h &&
                                     from.Left >= 0 && from.Top >= 0 && from.Right <= sheetW &&
                                     from.Bottom <= sheetH;
            if (!wholeSource) {
                canvas.CopyRect(Rect(left, top, left + w, top + h), sourceCanvas, from);
                continue;
            }
            // The render's usual case, a fragment wholly inside the sheet and of the cell's
            // size: a copy at one to one, its rows moved straight and cut at the picture's edge.
            const int columnsShown = std::min(w, pictureW - left);
            const uchar* in = sheetBits + from.Top * sheetStride + from.Left * sizeof(QRgb);
            uchar* out = pictureBits + top * pictureStride + left * sizeof(QRgb);
            if (columnsShown <= kShortRow) {
                // Small fragments: a call to memcpy per row costs more than the row itself.
                for (int y = 0; y < rowsShown; ++y, in += sheetStride, out += pictureStride) {
                    const QRgb* const from = reinterpret_cast<const QRgb*>(in);
                    QRgb* const to = reinterpret_cast<QRgb*>(out);
                    for (int x = 0; x < columnsShown; ++x) to[x] = from[x];
                }
                continue;
            }
            for (int y = 0; y < rowsShown; ++y, in += sheetStride, out += pictureStride)
                std::memcpy(out, in, size_t(columnsShown) * sizeof(QRgb));
        }
    }
}
