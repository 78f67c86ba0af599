// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// BMP files written byte by byte for the tests, independent of the studio's own writer, in the
// variants authors meet: palette depths, run-length coding, top-down rows, bit-field masks.
#pragma once

#include <QByteArray>
#include <QImage>

namespace bmpfiles {

enum class Kind { Bits1, Bits4, Bits8, Rle8, Bits24, TopDown24, Bits32, Bitfields32, Bitfields16 };

// The picture as a BMP file of that kind. Palette kinds take the picture's distinct colours
// (at most 2, 16 or 256); 16-bit keeps 5-6-5 bits, so use colours that survive it.
QByteArray encode(const QImage& picture, Kind kind);

// A strip whose every pixel tells where it came from: red and green spell x, blue spells y.
QImage positionPicture(int width, int height);
QRgb positionColour(int x, int y);

}  // namespace bmpfiles
