// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tilesheetloader.h"

#include "mapeditor/pngreader.h"
#include "toolkit/core/tbitmap.h"

#include <algorithm>
#include <utility>

namespace {
const QString kSheetCopyName = QStringLiteral("qwer.bmp");

bool isOpaque(const QImage& alpha) {
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        if (std::any_of(line, line + alpha.width(), [](uchar a) { return a != 255; })) return false;
    }
    return true;
}

// The sheet's opacity, or null where every pixel is opaque. An RGBA sheet of 8-bit channels is
// looked at where it lies, and made whole RGB in the same pass, in place: an opaque one costs no
// map and no conversion, and a large sheet is gone over once.
QImage takeAlpha(QImage& read) {
    if (!read.hasAlphaChannel()) return QImage();
    if (read.format() != QImage::Format_ARGB32) {
        QImage alpha = read.convertToFormat(QImage::Format_Alpha8);
        return isOpaque(alpha) ? QImage() : alpha;
    }
    const int width = read.width(), height = read.height();
    const auto line = [&](int y) { return reinterpret_cast<QRgb*>(read.scanLine(y)); };
    int y = 0;
    while (y < height &&
           std::all_of(line(y), line(y) + width, [](QRgb p) { return qAlpha(p) == 255; }))
        ++y;
    if (y == height) {
        read.reinterpretAsFormat(QImage::Format_RGB32);  // every alpha byte is 255 already
        return QImage();
    }
    QImage alpha(read.size(), QImage::Format_Alpha8);
    if (alpha.isNull()) return alpha;  // no room for a map: the sheet goes without one
    alpha.setDotsPerMeterX(read.dotsPerMeterX());
    alpha.setDotsPerMeterY(read.dotsPerMeterY());
    alpha.setOffset(read.offset());
    for (int opaque = 0; opaque < y; ++opaque) std::fill_n(alpha.scanLine(opaque), width, 255);
    for (; y < height; ++y) {
        QRgb* pixels = line(y);
        uchar* opacity = alpha.scanLine(y);
        for (int x = 0; x < width; ++x) {
            opacity[x] = uchar(qAlpha(pixels[x]));
            pixels[x] |= 0xff000000u;
        }
    }
    read.reinterpretAsFormat(QImage::Format_RGB32);
    return alpha;
}
}  // namespace

LoadedTileSheet loadTileSheet(const QString& pngFileName) {
    QImage read = readPng(pngFileName);
    const QImage alpha = takeAlpha(read);
    TBitmap sheet;
    sheet.assign(std::move(read));  // converted in place: a large sheet is not held twice
    // The copy goes into the folder of the sheet, whatever the current directory is.
    const QString folder = pngFileName.left(pngFileName.lastIndexOf(QLatin1Char('/')) + 1);
    const QString copyName = folder + kSheetCopyName;
    sheet.SaveToFile(copyName);
    return LoadedTileSheet{sheet.image(), TBitmap::readBmp(copyName), alpha};
}
