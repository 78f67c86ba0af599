// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor's way of saving a picture durably, written the plain way beside the studio's own:
// QSaveFile, the data synced and checked before the rename, then the folder synced so that the
// rename itself survives a power cut. A floor that skipped either sync would compare a durable
// save with one that is not.
#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

inline bool durableSave(const QImage& picture, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.flush() ||
        ::fdatasync(file.handle()) != 0 || !file.commit())
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY);
    if (folder < 0) return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}
