// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/activeobject/bmpfiles.h"

#include <QtEndian>
#include <vector>

namespace bmpfiles {

namespace {

// The low byte goes first whatever the host's byte order: 24 is appended as 18 00 in hex.
void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// Rle8 counts as 8 bits because its runs carry palette indexes, just like Bits8.
int bitsOf(Kind kind) {
    switch (kind) {
        case Kind::Bits1:
            return 1;
        case Kind::Bits4:
            return 4;
        case Kind::Bits8:
        case Kind::Rle8:
            return 8;
        case Kind::Bits24:
        case Kind::TopDown24:
            return 24;
        case Kind::Bitfields16:
            return 16;
        default:
            return 32;
    }
}

}  // namespace

// No two pixels share a colour while x stays below 65536 and y below 256, so a shifted or flipped
// read shows up. Pixel (300, 2) gives red 44, green 41, blue 102.
QRgb positionColour(int x, int y) {
    return qRgb(x % 256, 40 + x / 256, 100 + y);
}

QImage positionPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, positionColour(x, y));
    return picture;
}

// Pixel data is built before the header, which needs its size. For palette kinds the picture must
// hold at most 2, 16 or 256 colours, as the bit depth allows.
QByteArray encode(const QImage& source, Kind kind) {
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    const int bits = bitsOf(kind);
    std::vector<QRgb> palette;
    // Returns the colour's palette position, appending it if new, so the palette follows the order
    // of first appearance.
    auto indexOf = [&](QRgb c) {
        c |= 0xff000000u;
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c) return int(i);
        palette.push_back(c);
        return int(palette.size() - 1);
    };
    if (bits <= 8)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) indexOf(picture.pixel(x, y));
    const int colours = bits <= 8 ? (1 << bits) : 0;
    // Pads the table with black to its full size, or leaves it empty for kinds without a palette.
    palette.resize(colours, 0xff000000u);

    QByteArray pixels;
    // Rows are padded to a multiple of 4 bytes. Five pixels at 24 bits take 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16.
    const int stride = ((w * bits + 31) / 32) * 4;
    for (int row = 0; row < h; ++row) {
        // BMP rows run bottom to top unless the height is negative, so this choice must match the
        // sign written in the header.
        const int y = kind == Kind::TopDown24 ? row : h - 1 - row;
        QByteArray line;
        if (kind == Kind::Rle8) {
            // Encoded runs of one pixel each, then end of line.
            for (int x = 0; x < w; ++x) {
                line.append(char(1));
                line.append(char(indexOf(picture.pixel(x, y))));
            }
            line.append(char(0));
            line.append(char(0));
            // Compressed rows take no stride padding: each is 2 * w + 2 bytes.
            pixels += line;
            continue;
        }
        if (bits <= 8) {
            line.fill(0, stride);
            for (int x = 0; x < w; ++x) {
                const int index = indexOf(picture.pixel(x, y));
                const int bit = x * bits;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0, both into byte 0; the zero fill above makes the OR correct.
                line[bit / 8] = char(uchar(line[bit / 8]) | (index << (8 - bits - bit % 8)));
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const QRgb c = picture.pixel(x, y);
                if (bits == 16) {
                    // The shifts match the three 16-bit masks in the header: pure red becomes
                    // 0xf800. The low bits of each channel are lost.
                    put16(line, quint16(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) |
                                        (qBlue(c) >> 3)));
                } else {
                    line.append(char(qBlue(c)));
                    line.append(char(qGreen(c)));
                    line.append(char(qRed(c)));
                    if (bits == 32) line.append(char(0));
                }
            }
            line.append(QByteArray(stride - line.size(), 0));
        }
        pixels += line;
    }
    if (kind == Kind::Rle8) {
        // The pair 0, 1 marks the end of the bitmap.
        pixels.append(char(0));
        pixels.append(char(1));
    }

    const bool masks = kind == Kind::Bitfields32 || kind == Kind::Bitfields16;
    // Offset of the pixels from the start of the file. Bits8 gives 54 + 256 * 4 = 1078,
    // Bitfields16 gives 54 + 12 = 66.
    const quint32 offBits = 14 + 40 + (masks ? 12 : 0) + colours * 4;
    QByteArray bytes("BM");
    put32(bytes, offBits + pixels.size());
    put32(bytes, 0);
    put32(bytes, offBits);
    put32(bytes, 40);
    put32(bytes, quint32(w));
    put32(bytes, quint32(kind == Kind::TopDown24 ? -h : h));
    put16(bytes, 1);
    put16(bytes, quint16(bits));
    // Compression field: 1 is RLE8, 3 means channel masks follow the header, 0 is uncompressed.
    put32(bytes, kind == Kind::Rle8 ? 1 : masks ? 3 : 0);
    put32(bytes, quint32(pixels.size()));
    put32(bytes, 2835);
    put32(bytes, 2835);
    put32(bytes, quint32(colours));
    put32(bytes, 0);
    if (kind == Kind::Bitfields32) {
        put32(bytes, 0x00ff0000);
        put32(bytes, 0x0000ff00);
        put32(bytes, 0x000000ff);
    } else if (kind == Kind::Bitfields16) {
        put32(bytes, 0xf800);
        put32(bytes, 0x07e0);
        put32(bytes, 0x001f);
    }
    for (QRgb c : palette) {
        bytes.append(char(qBlue(c)));
        bytes.append(char(qGreen(c)));
        bytes.append(char(qRed(c)));
        bytes.append(char(0));
    }
    return bytes + pixels;
}

}  // namespace bmpfiles
