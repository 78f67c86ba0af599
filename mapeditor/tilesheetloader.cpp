// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tilesheetloader.h"

#include "mapeditor/pngreader.h"
#include "toolkit/core/tbitmap.h"

#include <algorithm>

namespace {
const QString kSheetCopyName = QStringLiteral("qwer.bmp");

bool isOpaque(const QImage& alpha) {
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        if (std::any_of(line, line + alpha.width(), [](uchar a) { return a != 255; })) return false;
    }
    return true;
}
}  // namespace

LoadedTileSheet loadTileSheet(const QString& pngFileName) {
    const QImage read = readPng(pngFileName);
    QImage alpha;
    if (read.hasAlphaChannel()) {
        alpha = read.convertToFormat(QImage::Format_Alpha8);
        if (isOpaque(alpha)) alpha = QImage();
    }
    TBitmap sheet;
    sheet.assign(read);
    // The copy goes into the folder of the sheet, whatever the current directory is.
    const QString folder = pngFileName.left(pngFileName.lastIndexOf(QLatin1Char('/')) + 1);
    const QString copyName = folder + kSheetCopyName;
    sheet.SaveToFile(copyName);
    return LoadedTileSheet{sheet.image(), TBitmap::readBmp(copyName), alpha};
}
