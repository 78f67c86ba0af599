// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A temporary folder made the process's current directory for one test, with a copy of the
// studio's start-up pictures in images/. The previous current directory comes back at the end.
#pragma once

#include "tests/support/core/qtprinters.h"

#include <QString>
#include <QTemporaryDir>

class ScratchFolder {
public:
    explicit ScratchFolder(bool withImages = true);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    QString path() const { return mDir.path(); }
    QString filePath(const QString& name) const { return mDir.filePath(name); }
    // Writes bytes to a file under the folder (creating sub-folders).
    void write(const QString& name, const QByteArray& bytes) const;
    void remove(const QString& name) const;

    // The shipped pictures in the source tree.
    static QString shippedImages();

private:
    QTemporaryDir mDir;
    QString mPrevious;
};
