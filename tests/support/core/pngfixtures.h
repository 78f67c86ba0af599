// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Small PNG files made byte by byte for the tests, so every variant a tile sheet may come in
// (palette, grey, grey with alpha, RGB, RGBA, 16 bits, interlaced) can be read without fixtures.
#pragma once

#include <QByteArray>
#include <QColor>
#include <functional>

namespace pngfixtures {

enum ColorType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// A PNG of the given kind whose pixel (x, y) is colorAt(x, y). For Palette, the palette is made
// of the distinct colours met (at most 256); for the grey kinds the red channel is used.
QByteArray make(int width, int height, ColorType type, int bitDepth, bool interlaced,
                const std::function<QColor(int x, int y)>& colorAt);

// A chunk with its length and CRC, to build damaged files.
QByteArray chunk(const QByteArray& type, const QByteArray& data);

}  // namespace pngfixtures
