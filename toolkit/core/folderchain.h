// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows the folder list shows above the open folder's subfolders: the root, each folder
// down to the open one, and the open folder itself. Worked out from the path alone, so it can
// be checked without moving the process's current directory.
#pragma once

#include <QList>
#include <QString>
#include <functional>

struct FolderRow {
    QString name;  // "/" for the root, otherwise the folder's own name
    QString path;  // the absolute path the row opens
};

// From the root (or the highest ancestor that exists) down to `folder`, an absolute path as
// QDir::absolutePath() gives it. Each step up takes the lexical parent; the walk stops at the
// root, at a parent folderExists() denies, or when a step would not shorten the path (a path
// that does not start at the root, or climbs with ".." above it, stays a row of its own).
QList<FolderRow> folderChain(const QString& folder,
                             const std::function<bool(const QString& path)>& folderExists);
