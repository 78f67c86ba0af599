// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Small BMP files made byte by byte, so every header kind, depth and compression the readers
// meet can be written exactly as a test or a fuzz seed needs it, damage included.
#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>

namespace bmpfixtures {

QByteArray bytes(std::initializer_list<int> values);
void put16(QByteArray& bytes, int at, quint16 value);
void put32(QByteArray& bytes, int at, quint32 value);

// A BMP with an info header of `infoSize` bytes (40, 52, 56, 108 or 124); `masks` are the bit
// fields of compression 3 (after a 40-byte header, or inside a longer one), `palette` entries
// 0x00RRGGBB.
QByteArray bmp(int width, int height, int bitCount, int compression, const QList<quint32>& palette,
               const QByteArray& pixels, int infoSize = 40, const QList<quint32>& masks = {});

// A BMP with the old 12-byte core header; palette entries are three bytes.
QByteArray coreBmp(int width, int height, int bitCount, const QList<quint32>& palette,
                   const QByteArray& pixels);

// A 64 x 64 8-bit picture whose bfOffBits (54) points at the start of its 1024-byte palette
// instead of past it, and which holds only 48 of its 64 rows. Counted from bfOffBits its pixel
// data looks whole; a reader takes the palette first and then runs out of rows. Rle8 stores the
// 48 rows as runs, and the stream stops after them without its end mark; its palette's first
// colour (0, 1, 0) reads as an end mark, so a stream walked from bfOffBits ends at once.
enum class ShortRows { BottomUp, TopDown, Rle8 };
QByteArray offsetInPaletteBmp(ShortRows rows);

}  // namespace bmpfixtures
