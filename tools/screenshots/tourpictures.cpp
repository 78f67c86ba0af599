// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tourpictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Paints the two pictures in memory with QPainter and saves them under fixed names, which the tour
// later types into file dialogs. The tile sheet is drawn entirely from shapes, each fragment
// through tile() in its own coordinates. The strip is put together from two bitmaps that must
// already be in the folder's images directory. Both functions report failure only through their
// result.
constexpr int kTile = 32;

// Moves the origin to the fragment's corner, so each drawing works in 0 to 32: column 2, row 1
// starts at (64, 32). The clip keeps shapes that overrun from spilling into neighbours, and
// restore() also drops the pen and brush the drawing set.
void tile(QPainter& p, int column, int row, const std::function<void(QPainter&)>& draw) {
    p.save();
    p.translate(column * kTile, row * kTile);
    p.setClipRect(0, 0, kTile, kTile);
    draw(p);
    p.restore();
}

const QColor kGrass(96, 176, 72);

}  // namespace

// The sheet is 128 x 64 pixels. A fragment's number is row * 4 + column + 1, so column 2, row 1 is
// number 7, the tree. The scene in ScreenshotTour::plan() uses these numbers, so reordering the
// fragments changes the meadow.
bool tourpictures::writeTileSheet(const QString& folder) {
    QImage sheet(4 * kTile, 2 * kTile, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    // 1 grass
    tile(p, 0, 0, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, kGrass);
        p.setPen(QPen(QColor(70, 140, 55), 1.5));
        for (QPointF at : {QPointF(6, 9), QPointF(20, 5), QPointF(13, 22), QPointF(26, 25)})
            p.drawLine(at, at + QPointF(2, -4));
    });
    // 2 flowers
    tile(p, 1, 0, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, kGrass);
        p.setPen(Qt::NoPen);
        const std::pair<QPointF, QColor> flowers[] = {{{8, 8}, QColor(240, 90, 90)},
                                                      {{23, 12}, QColor(250, 230, 90)},
                                                      {{14, 24}, QColor(240, 240, 250)}};
        // The centre is painted after the larger petal disc, which would otherwise hide it.
        for (const auto& [at, colour] : flowers) {
            p.setBrush(colour);
            p.drawEllipse(at, 3.5, 3.5);
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(at, 1.2, 1.2);
        }
    });
    // 3 water
    tile(p, 2, 0, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, QColor(60, 130, 210));
        p.setPen(QPen(QColor(150, 200, 250), 1.5));
        for (int y : {8, 20}) {
            QPainterPath wave;
            wave.moveTo(2, y);
            wave.cubicTo(8, y - 4, 12, y + 4, 18, y);
            wave.cubicTo(22, y - 4, 26, y + 4, 30, y);
            p.drawPath(wave);
        }
    });
    // 4 sand
    tile(p, 3, 0, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, QColor(230, 205, 140));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 170, 105));
        for (QPointF at :
             {QPointF(5, 6), QPointF(21, 9), QPointF(12, 18), QPointF(27, 26), QPointF(7, 27)})
            p.drawEllipse(at, 1.3, 1.3);
    });
    // 5 stone path
    tile(p, 0, 1, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, QColor(150, 150, 145));
        p.setPen(QPen(QColor(110, 110, 105), 1));
        p.setBrush(QColor(185, 185, 178));
        p.drawRoundedRect(QRectF(2, 2, 13, 12), 3, 3);
        p.drawRoundedRect(QRectF(17, 3, 13, 11), 3, 3);
        p.drawRoundedRect(QRectF(3, 17, 11, 13), 3, 3);
        p.drawRoundedRect(QRectF(16, 16, 14, 14), 3, 3);
    });
    // 6 brick wall
    tile(p, 1, 1, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, QColor(200, 195, 185));
        // The outline has the colour of the background, so it reads as mortar between the bricks.
        p.setPen(QPen(QColor(200, 195, 185), 2));
        p.setBrush(QColor(170, 70, 50));
        // Odd rows shift by 8, half a brick. Starting at -1 fills the gap this leaves on the left:
        // row 1 has bricks at x = -8, 8 and 24, and the clip trims the two at the edges.
        for (int row = 0; row < 4; ++row)
            for (int brick = -1; brick < 2; ++brick)
                p.drawRect(QRectF(brick * 16 + (row % 2) * 8, row * 8, 16, 8));
    });
    // 7 tree
    tile(p, 2, 1, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, kGrass);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(14, 18, 5, 12));
        p.setBrush(QColor(40, 120, 50));
        p.drawEllipse(QPointF(16, 13), 11, 10);
        p.setBrush(QColor(60, 150, 65));
        p.drawEllipse(QPointF(13, 10), 5, 4);
    });
    // 8 house roof
    tile(p, 3, 1, [](QPainter& p) {
        p.fillRect(0, 0, kTile, kTile, kGrass);
        p.setPen(QPen(QColor(60, 40, 30), 1));
        p.setBrush(QColor(235, 225, 200));
        p.drawRect(QRectF(6, 15, 20, 15));
        p.setBrush(QColor(180, 50, 40));
        p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(16, 3), QPointF(29, 16)}));
        p.setBrush(QColor(110, 70, 40));
        p.drawRect(QRectF(13, 21, 6, 9));
    });
    // Painting has to be finished before the image is saved.
    p.end();
    return sheet.save(QDir(folder).filePath(QStringLiteral("tiles.png")), "PNG");
}

bool tourpictures::writeStrip(const QString& folder) {
    const QImage hero(QDir(folder).filePath(QStringLiteral("images/object1.bmp")));
    const QImage chest(QDir(folder).filePath(QStringLiteral("images/object2.bmp")));
    // An image that is missing or cannot be decoded is null. The tour's constructor then ends the
    // program before any step runs.
    if (hero.isNull() || chest.isNull()) return false;
    // The first picture sets the frame size; with 40 x 45 pixels the strip is 160 x 45. The second
    // is drawn unscaled, so if it were larger it would be cut at the strip's edge.
    const int w = hero.width();
    const int h = hero.height();
    QImage strip(4 * w, h, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.drawImage(0, 0, hero);                            // standing
    // Drawn 2 pixels higher, the figure loses its top two rows and leaves two white ones at the
    // bottom.
    p.drawImage(w, -2, hero);                           // a hop
    p.drawImage(2 * w, 0, hero.mirrored(true, false));  // turned round
    p.drawImage(3 * w, 0, chest);                       // what it carries
    p.end();
    return strip.save(QDir(folder).filePath(QStringLiteral("strip.bmp")), "BMP");
}
