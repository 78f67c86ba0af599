// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/core/scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The old directory is read in the initialiser, before setCurrent() below replaces it.
ScratchFolder::ScratchFolder(bool withImages) : mPrevious(QDir::currentPath()) {
    mDir.setAutoRemove(true);
    if (withImages) {
        QDir().mkpath(mDir.filePath("images"));
        const QDir source(shippedImages());
        for (const QString& name : source.entryList({"*.bmp", "*.png"}, QDir::Files))
            QFile::copy(source.filePath(name), mDir.filePath("images/" + name));
    }
    QDir::setCurrent(mDir.path());
}

ScratchFolder::~ScratchFolder() {
    // Runs before the members are destroyed, so the process has left the folder by the time mDir
    // deletes it.
    QDir::setCurrent(mPrevious);
}

void ScratchFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString full = mDir.filePath(name);
    // QFile does not create missing parent folders, so writing "images/a.bmp" needs images made
    // first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

void ScratchFolder::remove(const QString& name) const {
    QFile::remove(mDir.filePath(name));
}

QString ScratchFolder::shippedImages() {
    return QStringLiteral(PELMORA_SOURCE_DIR "/images");
}
