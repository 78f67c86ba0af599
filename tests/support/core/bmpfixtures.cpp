// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/core/bmpfixtures.h"

#include <QtEndian>

namespace bmpfixtures {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values) result.append(char(v));
    return result;
}

// Overwrites two bytes in place, so the array must already reach at + 2.
void put16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray bmp(int width, int height, int bitCount, int compression, const QList<quint32>& palette,
               const QByteArray& pixels, int infoSize, const QList<quint32>& masks) {
    // 14 bytes of file header come before the info header. Fields not set below stay zero.
    QByteArray b(14 + infoSize, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 14, quint32(infoSize));
    put32(b, 18, quint32(width));
    // A negative height, meaning rows stored top-down, is kept as two's complement: -64 becomes
    // 0xFFFFFFC0.
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, quint16(bitCount));
    put32(b, 30, quint32(compression));
    put32(b, 34, quint32(pixels.size()));
    put32(b, 38, 2835);
    put32(b, 42, 2835);
    put32(b, 46, quint32(palette.size()));
    for (int i = 0; i < masks.size(); ++i) {
        // After a 40-byte header the masks start at 14 + 40 = 54, where the array ends, so each
        // needs four new bytes. In a longer header that place already exists.
        if (infoSize <= 40) b += QByteArray(4, '\0');
        put32(b, 54 + i * 4, masks[i]);
    }
    // Little-endian order turns 0x00RRGGBB into the bytes blue, green, red, zero.
    for (quint32 c : palette) b += QByteArray(4, '\0'), put32(b, b.size() - 4, c);
    // Taken after the masks and palette but before the pixels, so it is where the pixels begin.
    put32(b, 10, quint32(b.size()));
    b += pixels;
    put32(b, 2, quint32(b.size()));
    return b;
}

QByteArray coreBmp(int width, int height, int bitCount, const QList<quint32>& palette,
                   const QByteArray& pixels) {
    QByteArray b(26, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 14, 12);
    put16(b, 18, quint16(width));
    put16(b, 20, quint16(height));
    put16(b, 22, 1);
    put16(b, 24, quint16(bitCount));
    for (quint32 c : palette) b += bytes({int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff)});
    put32(b, 10, quint32(b.size()));
    b += pixels;
    put32(b, 2, quint32(b.size()));
    return b;
}

QByteArray offsetInPaletteBmp(ShortRows rows) {
    constexpr int kSide = 64, kRowsHeld = 48;
    QList<quint32> palette;
    for (quint32 i = 0; i < 256; ++i) palette.append(i == 0 ? 0x000100 : 0x010101 * i);
    QByteArray pixels;
    for (int y = 0; y < kRowsHeld; ++y) {
        if (rows == ShortRows::Rle8) {
            pixels += bytes({kSide, 1 + y, 0, 0});  // the row as one run, end of line
            continue;
        }
        // Gives indexes from 1 up, never colour 0.
        for (int x = 0; x < kSide; ++x) pixels.append(char(1 + (x + y) % 255));
    }
    QByteArray b = bmp(kSide, rows == ShortRows::TopDown ? -kSide : kSide, 8,
                       rows == ShortRows::Rle8 ? 1 : 0, palette, pixels);
    // Replaces the true offset, 54 + 1024 = 1078. Uncompressed, 1024 palette bytes and 48 * 64
    // pixel bytes make 4096, just what 64 full rows need.
    put32(b, 10, 14 + 40);
    return b;
}

}  // namespace bmpfixtures
