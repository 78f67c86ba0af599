// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a tile sheet: the PNG is read, its BMP copy "qwer.bmp" written into the sheet's own
// folder and read back for display. Nothing is kept unless every step succeeds.
#pragma once

#include <QImage>
#include <QString>

struct LoadedTileSheet {
    QImage sheet;  // the sheet as whole RGB pixels
    QImage copy;   // "qwer.bmp" as read back, the picture the window shows and cuts from
    // The sheet's opacity (Format_Alpha8), for the words of its fragments; null where every
    // pixel is opaque.
    QImage alpha;
};

// Raises ToolkitError naming the file and the reason when the sheet cannot be read or its copy
// cannot be written or read back; an earlier "qwer.bmp" then stays as it was.
LoadedTileSheet loadTileSheet(const QString& pngFileName);
