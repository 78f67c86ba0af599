// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/core/pngfixtures.h"

#include <QList>
#include <QtEndian>
#include <array>

namespace pngfixtures {

namespace {

// The CRC-32 of PNG chunks, one table lookup per byte. The register starts as all ones and is
// inverted at the end, so empty input gives 0.
quint32 crc32(const QByteArray& bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char b : bytes) c = table[(c ^ quint8(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// PNG stores its integers with the highest byte first: 1 becomes 00 00 00 01.
QByteArray be32(quint32 v) {
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// Every depth but 16 writes one whole byte; samples are not packed into bits.
void putSample(QByteArray& row, int value8, int bitDepth) {
    if (bitDepth == 16) {
        row.append(char(value8));
        row.append(char(value8));  // 0xAB -> 0xABAB keeps the 8-bit value exactly
    } else {
        row.append(char(value8));
    }
}

}  // namespace

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    // The CRC covers the type and the data but not the length.
    return be32(data.size()) + type + data + be32(crc32(type + data));
}

QByteArray make(int width, int height, ColorType type, int bitDepth, bool interlaced,
                const std::function<QColor(int, int)>& colorAt) {
    // Colours are entered in the order met, row by row. rgb() ignores alpha, so colours differing
    // only in alpha share an entry.
    QList<QRgb> palette;
    if (type == Palette)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!palette.contains(colorAt(x, y).rgb())) palette.append(colorAt(x, y).rgb());

    auto pixelBytes = [&](QByteArray& row, int x, int y) {
        const QColor c = colorAt(x, y);
        switch (type) {
            case Grey:
                putSample(row, c.red(), bitDepth);
                break;
            case GreyAlpha:
                putSample(row, c.red(), bitDepth);
                putSample(row, c.alpha(), bitDepth);
                break;
            case Rgb:
                for (int v : {c.red(), c.green(), c.blue()}) putSample(row, v, bitDepth);
                break;
            case Rgba:
                for (int v : {c.red(), c.green(), c.blue(), c.alpha()}) putSample(row, v, bitDepth);
                break;
            case Palette:
                // One byte per pixel, so the depth should be 8. colorAt must give the same colour
                // as in the first walk, or indexOf() finds nothing and returns -1.
                row.append(char(palette.indexOf(c.rgb())));
                break;
        }
    };

    QByteArray raw;
    auto addImage = [&](int x0, int y0, int dx, int dy) {
        // A pass without pixels must add no filter bytes either: in a picture 4 wide, the pass
        // starting at x = 4 is left out whole.
        if (x0 >= width || y0 >= height) return;
        for (int y = y0; y < height; y += dy) {
            raw.append('\0');  // filter: none
            for (int x = x0; x < width; x += dx) pixelBytes(raw, x, y);
        }
    };
    if (interlaced) {
        // First x, first y, x step and y step of the seven Adam7 passes. On 8 x 8 pixels they take
        // 1, 1, 2, 4, 8, 16 and 32, which makes 64.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) addImage(p[0], p[1], p[2], p[3]);
    } else {
        addImage(0, 0, 1, 1);
    }

    QByteArray header = be32(width) + be32(height);
    header.append(char(bitDepth));
    // The values of ColorType are PNG's own colour type codes, so they are written unchanged.
    header.append(char(type));
    // Compression and filter method, for both of which PNG defines only 0.
    header.append('\0');
    header.append('\0');
    header.append(char(interlaced ? 1 : 0));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    if (type == Palette) {
        QByteArray plte;
        for (QRgb c : palette) {
            plte.append(char(qRed(c)));
            plte.append(char(qGreen(c)));
            plte.append(char(qBlue(c)));
        }
        png += chunk("PLTE", plte);
    }
    png += chunk("IDAT", qCompress(raw).mid(4));  // qCompress puts a length before the stream
    png += chunk("IEND", QByteArray());
    return png;
}

}  // namespace pngfixtures
