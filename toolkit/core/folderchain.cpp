// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/folderchain.h"

#include <QDir>

namespace {

FolderRow rowOf(const QString& path) {
    const QDir dir(path);
    return FolderRow{dir.isRoot() ? path : dir.dirName(), path};
}

}  // namespace

QList<FolderRow> folderChain(const QString& folder,
                             const std::function<bool(const QString& path)>& folderExists) {
    QList<FolderRow> chain{rowOf(folder)};
    QString path = folder;
    // Only a file-system path climbs: Qt also calls ":/..." resource paths absolute.
    while (path.startsWith(QLatin1Char('/')) && !QDir(path).isRoot()) {
        const QString parent = QDir::cleanPath(path + QStringLiteral("/.."));
        if (parent.size() >= path.size() || !folderExists(parent)) break;
        chain.prepend(rowOf(parent));
        path = parent;
    }
    return chain;
}
