#include "mapeditor/fieldrender.h"

#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/tcanvas.h"

#include <algorithm>
#include <vector>

namespace {
constexpr QRgb kPale = 0xfffff5ffu;  // (255, 245, 255)
}  // namespace

void renderField(QImage& picture, const QImage& sheet, const Fragments& fragments,
                 const TileMaps& maps, int columns, int rows) {
    TCanvas canvas(&picture);
    canvas.setBrushColor(kPale);
    // Only the outline's left and top edges fall inside any picture smaller than 1500 pixels.
    canvas.Rectangle(0, 0, 1500, 1500);
    if (picture.isNull()) return;

    QImage source = sheet.format() == QImage::Format_RGB32
                        ? sheet
                        : sheet.convertToFormat(QImage::Format_RGB32);
    const TCanvas sourceCanvas(&source);
    const int sheetW = source.width(), sheetH = source.height();
    const int pictureW = picture.width(), pictureH = picture.height();
    std::vector<const QRgb*> sheetLines(sheetH);
    for (int y = 0; y < sheetH; ++y)
        sheetLines[y] = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    std::vector<QRgb*> pictureLines(pictureH);
    for (int y = 0; y < pictureH; ++y)
        pictureLines[y] = reinterpret_cast<QRgb*>(picture.scanLine(y));

    // Cells are disjoint, so they are drawn a row of cells at a time, which keeps the writes
    // close together; the result is that of the column-by-column pass.
    const int w = fragments.FragmentWidth(), h = fragments.FragmentHeight();
    // A cell of no width or height draws nothing, and neither does one that starts beyond the
    // picture's right or bottom edge: only the cells that reach into the picture are visited.
    if (w <= 0 || h <= 0) return;
    const int lastCol =
        std::min(std::clamp(columns, 0, TileMaps::MaxFieldCells), (pictureW - 1) / w);
    const int lastRow = std::min(std::clamp(rows, 0, TileMaps::MaxFieldCells), (pictureH - 1) / h);
    for (int j = 0; j <= lastRow; ++j)
        for (int i = 0; i <= lastCol; ++i) {
            const TRect from = fragments.FragmentRects(maps.FieldMap(i, j));
            const TRect to = Rect(w * i, h * j, w * (i + 1), h * (j + 1));
            const bool wholeInside = !from.isEmpty() && from.width() == w && from.height() == h &&
                                     from.Left >= 0 && from.Top >= 0 && from.Right <= sheetW &&
                                     from.Bottom <= sheetH && to.Right <= pictureW &&
                                     to.Bottom <= pictureH;
            if (!wholeInside) {
                canvas.CopyRect(to, sourceCanvas, from);
                continue;
            }
            // The render's usual case, a fragment wholly inside both pictures: its rows are
            // copied straight, without the clipping of a general copy (it runs once per cell).
            for (int y = 0; y < h; ++y) {
                const QRgb* row = sheetLines[from.Top + y] + from.Left;
                std::copy(row, row + w, pictureLines[to.Top + y] + to.Left);
            }
        }
}
