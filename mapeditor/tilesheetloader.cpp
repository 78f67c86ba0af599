// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tilesheetloader.h"

#include "mapeditor/pngreader.h"
#include "toolkit/core/tbitmap.h"

namespace {
const QString kSheetCopyName = QStringLiteral("qwer.bmp");
}

LoadedTileSheet loadTileSheet(const QString& pngFileName) {
    TBitmap sheet;
    sheet.assign(readPng(pngFileName));
    // The copy goes into the folder of the sheet, whatever the current directory is.
    const QString folder = pngFileName.left(pngFileName.lastIndexOf(QLatin1Char('/')) + 1);
    const QString copyName = folder + kSheetCopyName;
    sheet.SaveToFile(copyName);
    return LoadedTileSheet{sheet.image(), TBitmap::readBmp(copyName)};
}
