// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the pictures the studio ships into images/: the two object pictures of the level list,
// the eight condition category icons, and the samples a new author can load (a tile sheet of
// eight kinds of ground and a sprite strip of a walking figure); with a second folder, also the
// application icon's 48 and 256 pixel pictures. Run it from the repository root to remake them:
//   pelmora_makeimages images packaging/icons
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

QImage canvas(int width, int height, QColor background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void paint(QImage& image, const std::function<void(QPainter&)>& draw) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
}

const QColor kFace(212, 208, 200);
const QColor kInk(40, 40, 40);

// A little green hero with a red cap.
QImage hero() {
    QImage image = canvas(40, 45, Qt::white);
    paint(image, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(60, 170, 70));
        p.drawRoundedRect(QRectF(10, 18, 20, 18), 4, 4);  // body
        p.setBrush(QColor(250, 214, 170));
        p.drawEllipse(QRectF(12, 5, 16, 15));  // head
        p.setBrush(QColor(210, 40, 40));
        p.drawChord(QRectF(11, 2, 18, 14), 0, 180 * 16);  // cap
        p.setBrush(kInk);
        p.drawEllipse(QRectF(16, 11, 2.5, 2.5));
        p.drawEllipse(QRectF(22, 11, 2.5, 2.5));
        p.setBrush(QColor(70, 70, 160));
        p.drawRect(QRectF(12, 36, 6, 7));  // legs
        p.drawRect(QRectF(22, 36, 6, 7));
    });
    return image;
}

// A wooden chest with a gold lock.
QImage chest() {
    QImage image = canvas(40, 45, Qt::white);
    paint(image, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(150, 95, 45));
        p.drawRoundedRect(QRectF(4, 12, 32, 12), 5, 5);  // lid
        p.drawRect(QRectF(4, 22, 32, 18));               // box
        p.setBrush(QColor(110, 65, 30));
        p.drawRect(QRectF(4, 22, 32, 3));
        p.setBrush(QColor(240, 200, 40));
        p.drawRect(QRectF(17, 20, 6, 8));  // lock
    });
    return image;
}

QImage icon(const std::function<void(QPainter&)>& draw) {
    QImage image = canvas(33, 33, kFace);
    paint(image, [&](QPainter& p) {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 32, 32));
        draw(p);
    });
    return image;
}

// Always / never: a green tick over a red cross.
QImage alwaysNever() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 18), QPointF(27, 27));
        p.drawLine(QPointF(27, 18), QPointF(18, 27));
        p.setPen(QPen(QColor(30, 150, 50), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(10, 17), QPointF(19, 6)}));
    });
}

// Separator: a dashed rule.
QImage separator() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 2, Qt::DashLine, Qt::FlatCap));
        p.drawLine(QPointF(5, 16.5), QPointF(28, 16.5));
    });
}

// Level start and end: a chequered flag on a pole.
QImage flag() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(8, 5), QPointF(8, 29));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                p.setBrush((row + col) % 2 ? Qt::white : kInk);
                p.drawRect(QRectF(9 + col * 4.5, 6 + row * 4, 4.5, 4));
            }
    });
}

// Object count: three stacked crates and a number sign.
QImage count() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 130, 60));
        p.drawRect(QRectF(4, 19, 10, 10));
        p.drawRect(QRectF(15, 19, 10, 10));
        p.drawRect(QRectF(9.5, 8, 10, 10));
        p.setPen(QPen(QColor(30, 60, 160), 2));
        p.drawLine(QPointF(24, 4), QPointF(22, 15));
        p.drawLine(QPointF(29, 4), QPointF(27, 15));
        p.drawLine(QPointF(21, 7.5), QPointF(30, 7.5));
        p.drawLine(QPointF(20.5, 11.5), QPointF(29.5, 11.5));
    });
}

// Keyboard: a key cap with a letter.
QImage key() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 5, 23, 23), 4, 4);
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(8, 7, 17, 16), 3, 3);
        QFont font = p.font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(8, 7, 17, 16), Qt::AlignCenter, QStringLiteral("A"));
    });
}

// Player: a head and shoulders.
QImage player() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(40, 110, 200));
        QPainterPath shoulders;
        shoulders.moveTo(6, 29);
        shoulders.cubicTo(6, 19, 27, 19, 27, 29);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
        p.setBrush(QColor(250, 214, 170));
        p.drawEllipse(QRectF(11, 5, 11, 12));
    });
}

// A condition not yet given a picture of its own.
QImage blank() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRoundedRect(QRectF(6, 6, 21, 21), 3, 3);
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(6, 6, 21, 21), Qt::AlignCenter, QStringLiteral("?"));
    });
}

// Timer: a clock face.
QImage timer() {
    return icon([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5, 5, 23, 23));
        for (int hour = 0; hour < 12; hour += 3) {
            p.save();
            p.translate(16.5, 16.5);
            p.rotate(hour * 30);
            p.drawLine(QPointF(0, -10), QPointF(0, -8));
            p.restore();
        }
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16.5, 16.5), QPointF(16.5, 9));
        p.setPen(QPen(QColor(200, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16.5, 16.5), QPointF(22, 19));
    });
}

// The sample tile sheet: eight kinds of ground, 32 x 32 pixels each, four to a row, so that a
// split into 4 columns and 2 rows gives one kind per fragment. Each kind has its own colours,
// so the fragments are told apart by eye and by the colour words a screen reader says.
QImage groundSheet() {
    constexpr int kTile = 32;
    QImage image = canvas(4 * kTile, 2 * kTile, Qt::white);
    // A fixed pattern of specks, the same on every run, so the file is remade byte for byte.
    const auto specks = [](QPainter& p, const QRectF& tile, QColor colour, int count, double size) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        unsigned state = 12345;
        for (int i = 0; i < count; ++i) {
            state = state * 1103515245u + 12345u;
            const double x = tile.left() + 2 + (state >> 8) % 28;
            state = state * 1103515245u + 12345u;
            const double y = tile.top() + 2 + (state >> 8) % 28;
            p.drawEllipse(QRectF(x - size / 2, y - size / 2, size, size));
        }
    };
    paint(image, [&](QPainter& p) {
        const auto tile = [](int col, int row) {
            return QRectF(col * kTile, row * kTile, kTile, kTile);
        };
        // Grass: green with darker blades.
        p.fillRect(tile(0, 0), QColor(70, 160, 60));
        p.setPen(QPen(QColor(40, 110, 35), 1));
        for (int i = 0; i < 8; ++i) {
            const double x = 3 + i * 3.7, y = 6 + (i * 11) % 22;
            p.drawLine(QPointF(x, y + 4), QPointF(x + 1, y));
        }
        // Sand: yellow with brown grains.
        p.fillRect(tile(1, 0), QColor(240, 228, 110));
        specks(p, tile(1, 0), QColor(190, 160, 70), 14, 1.5);
        // Water: blue with light waves.
        p.fillRect(tile(2, 0), QColor(40, 90, 200));
        p.setPen(QPen(QColor(140, 190, 250), 1.5));
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row < 3; ++row)
            p.drawArc(QRectF(tile(2, 0).left() + 4 + (row % 2) * 8, 4 + row * 9, 14, 6), 0,
                      180 * 16);
        // Stone: grey cobbles with dark joints, the staggered row cut at the tile's edge.
        p.fillRect(tile(3, 0), QColor(70, 70, 70));
        p.setClipRect(tile(3, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 150));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRoundedRect(
                    QRectF(tile(3, 0).left() + 1 + col * 16 - (row % 2) * 4, 1 + row * 16, 14, 14),
                    4, 4);
        p.setClipping(false);
        // Earth: brown with dark clods.
        p.fillRect(tile(0, 1), QColor(130, 85, 45));
        specks(p, tile(0, 1), QColor(85, 50, 25), 10, 3);
        // Snow: white with pale blue shadows.
        p.fillRect(tile(1, 1), QColor(250, 250, 252));
        specks(p, tile(1, 1), QColor(200, 215, 240), 6, 5);
        // Lava: orange with red cracks.
        p.fillRect(tile(2, 1), QColor(245, 140, 30));
        p.setPen(QPen(QColor(200, 30, 20), 2));
        p.drawPolyline(
            QPolygonF({QPointF(66, 36), QPointF(74, 46), QPointF(70, 56), QPointF(82, 62)}));
        p.drawPolyline(QPolygonF({QPointF(94, 34), QPointF(86, 44), QPointF(90, 50)}));
        // Flowers: pink blossoms on grass.
        p.fillRect(tile(3, 1), QColor(70, 160, 60));
        specks(p, tile(3, 1), QColor(240, 120, 190), 9, 9);
        specks(p, tile(3, 1), QColor(250, 230, 80), 9, 2.5);
    });
    return image;
}

// The sample sprite strip: four frames of 48 x 48 pixels side by side, the hero of the level
// list walking to the right, his legs and arms swinging from frame to frame.
QImage walkerStrip() {
    constexpr int kFrame = 48;
    QImage image = canvas(4 * kFrame, kFrame, Qt::white);
    paint(image, [&](QPainter& p) {
        const double swing[] = {-6, 0, 6, 0};
        for (int frame = 0; frame < 4; ++frame) {
            p.save();
            p.translate(frame * kFrame, frame % 2 ? -1 : 0);  // a little bob between steps
            const double s = swing[frame];
            p.setPen(QPen(QColor(70, 70, 160), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(22, 34), QPointF(22 + s, 45));  // legs
            p.drawLine(QPointF(26, 34), QPointF(26 - s, 45));
            p.setPen(QPen(QColor(250, 214, 170), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 22), QPointF(15 - s / 2, 32));  // arms
            p.drawLine(QPointF(33, 22), QPointF(33 + s / 2, 32));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(60, 170, 70));
            p.drawRoundedRect(QRectF(17, 19, 14, 16), 3, 3);  // body
            p.setBrush(QColor(250, 214, 170));
            p.drawEllipse(QRectF(17, 6, 14, 14));  // head
            p.setBrush(QColor(210, 40, 40));
            p.drawChord(QRectF(16, 3, 16, 12), 0, 180 * 16);  // cap
            p.setBrush(kInk);
            p.drawEllipse(QRectF(26, 11, 2.5, 2.5));  // an eye, looking right
            p.restore();
        }
    });
    return image;
}

// The application icon, the same shapes as packaging/icons/pelmora.svg (a 256 x 256 drawing):
// the hero standing on a field of tiles under a blue sky.
QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7e, 0xc8, 0xf0));
    p.drawRoundedRect(QRectF(16, 16, 224, 224), 40, 40);
    QPainterPath ground;
    ground.moveTo(16, 160);
    ground.lineTo(240, 160);
    ground.lineTo(240, 200);
    ground.arcTo(QRectF(160, 160, 80, 80), 0, -90);
    ground.lineTo(56, 240);
    ground.arcTo(QRectF(16, 160, 80, 80), 270, -90);
    ground.closeSubpath();
    p.setBrush(QColor(0x5b, 0xb0, 0x4a));
    p.drawPath(ground);
    p.setPen(QPen(QColor(0x3f, 0x8a, 0x35), 4));
    for (int x : {72, 128, 184}) p.drawLine(QPointF(x, 160), QPointF(x, 240));
    p.drawLine(QPointF(16, 200), QPointF(240, 200));

    const QColor ink(0x28, 0x28, 0x28);
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(QColor(0x3c, 0xaa, 0x46));
    p.drawRoundedRect(QRectF(92, 86, 72, 65), 14, 14);  // body
    p.setBrush(QColor(0xfa, 0xd6, 0xaa));
    p.drawEllipse(QPointF(128, 66), 29, 27);  // head
    QPainterPath cap;
    cap.moveTo(96, 53);
    cap.arcTo(QRectF(96, 28, 64, 50), 180, -180);
    cap.closeSubpath();
    p.setBrush(QColor(0xd2, 0x28, 0x28));
    p.drawPath(cap);
    p.setBrush(ink);
    p.drawEllipse(QPointF(118, 65), 4.5, 4.5);
    p.drawEllipse(QPointF(140, 65), 4.5, 4.5);
    p.setBrush(QColor(0x46, 0x46, 0xa0));
    p.drawRect(QRectF(99, 151, 22, 25));  // legs
    p.drawRect(QRectF(135, 151, 22, 25));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("images"));
    const std::pair<const char*, QImage> pictures[] = {
        {"object1.bmp", hero()},     {"object2.bmp", chest()},      {"event1.bmp", alwaysNever()},
        {"event2.bmp", separator()}, {"event3.bmp", flag()},        {"event4.bmp", count()},
        {"event5.bmp", key()},       {"event6.bmp", player()},      {"event7.bmp", blank()},
        {"event8.bmp", timer()},     {"walker.bmp", walkerStrip()},
    };
    for (const auto& [name, picture] : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!picture.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString sheet = folder.filePath(QStringLiteral("ground.png"));
    if (!groundSheet().save(sheet, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheet));
        return 1;
    }
    if (argc > 2) {
        const QDir iconFolder(QString::fromLocal8Bit(argv[2]));
        for (int size : {48, 256}) {
            const QString path = iconFolder.filePath(QStringLiteral("pelmora-%1.png").arg(size));
            if (!appIcon(size).save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
