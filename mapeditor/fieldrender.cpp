#include "mapeditor/fieldrender.h"

#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/tcanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb kPale = 0xfffff5ffu;  // (255, 245, 255)
constexpr QRgb kWhite = 0xffffffffu;

struct Lines {
    std::vector<QRgb*> rows;
    int width = 0;
    int height = 0;
};

// A copy whose source and destination have the same size, row by row on the scanlines; this
// is the render's case (cells are fragment-sized) and its hot path.
void copySameSize(const Lines& dest, const std::vector<const QRgb*>& sheet, int sheetW,
                  const TRect& to, const TRect& from) {
    const std::int64_t top = std::max<std::int64_t>(to.Top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(to.Bottom, dest.height);
    const std::int64_t left = std::max<std::int64_t>(to.Left, 0);
    const std::int64_t right = std::min<std::int64_t>(to.Right, dest.width);
    if (left >= right || top >= bottom) return;
    const std::int64_t dx = std::int64_t(from.Left) - to.Left;
    const std::int64_t dy = std::int64_t(from.Top) - to.Top;
    // The part of each row that lies inside the sheet; the rest reads white.
    const std::int64_t inLeft = std::clamp<std::int64_t>(-dx, left, right);
    const std::int64_t inRight = std::clamp<std::int64_t>(sheetW - dx, inLeft, right);
    const std::int64_t sheetH = std::int64_t(sheet.size());
    for (std::int64_t y = top; y < bottom; ++y) {
        QRgb* line = dest.rows[y];
        const std::int64_t sy = y + dy;
        if (sy < 0 || sy >= sheetH) {
            std::fill(line + left, line + right, kWhite);
            continue;
        }
        const QRgb* source = sheet[sy] + dx;
        for (std::int64_t x = left; x < inLeft; ++x) line[x] = kWhite;
        for (std::int64_t x = inLeft; x < inRight; ++x) line[x] = source[x];
        for (std::int64_t x = inRight; x < right; ++x) line[x] = kWhite;
    }
}

}  // namespace

void renderField(QImage& picture, const QImage& sheet, const Fragments& fragments,
                 const TileMaps& maps, int columns, int rows) {
    TCanvas canvas(&picture);
    canvas.setBrushColor(kPale);
    // Only the outline's left and top edges fall inside any picture smaller than 1500 pixels.
    canvas.Rectangle(0, 0, 1500, 1500);
    if (picture.isNull()) return;

    const QImage source = sheet.format() == QImage::Format_RGB32
                              ? sheet
                              : sheet.convertToFormat(QImage::Format_RGB32);
    QImage sourceCopy = source;
    TCanvas sourceCanvas(&sourceCopy);
    std::vector<const QRgb*> sheetLines(source.height());
    for (int y = 0; y < source.height(); ++y)
        sheetLines[y] = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    Lines dest;
    dest.width = picture.width();
    dest.height = picture.height();
    dest.rows.resize(picture.height());
    for (int y = 0; y < picture.height(); ++y)
        dest.rows[y] = reinterpret_cast<QRgb*>(picture.scanLine(y));

    // Cells are disjoint, so they are drawn a picture row at a time, which keeps the writes
    // close together; the result is that of the column-by-column pass.
    const int w = fragments.FragmentWidth(), h = fragments.FragmentHeight();
    const int sheetW = source.width(), sheetH = source.height();
    const int lastCol = std::clamp(columns, 0, TileMaps::MaxFieldCells);
    const int lastRow = std::clamp(rows, 0, TileMaps::MaxFieldCells);
    for (int j = 0; j <= lastRow; ++j)
        for (int i = 0; i <= lastCol; ++i) {
            const TRect from = fragments.FragmentRects(maps.FieldMap(i, j));
            if (from.isEmpty()) continue;
            const TRect to = Rect(w * i, h * j, w * (i + 1), h * (j + 1));
            if (to.width() != from.width() || to.height() != from.height()) {
                canvas.CopyRect(to, sourceCanvas, from);
            } else if (to.Right <= dest.width && to.Bottom <= dest.height && from.Left >= 0 &&
                       from.Top >= 0 && from.Right <= sheetW && from.Bottom <= sheetH) {
                // Wholly inside both pictures: a plain copy of each row.
                for (int y = 0; y < h; ++y) {
                    const QRgb* row = sheetLines[from.Top + y] + from.Left;
                    std::copy(row, row + w, dest.rows[to.Top + y] + to.Left);
                }
            } else {
                copySameSize(dest, sheetLines, sheetW, to, from);
            }
        }
}
