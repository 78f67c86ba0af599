// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/activeobject/objectfile.h"

#include <QFile>

// Gives the tests the bytes found on disk and the bytes they should be, both raw, so a saved file
// is compared whole, line ends included.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

QByteArray expectedFile(const QByteArray& path, const std::map<int, QByteArray>& changedLines) {
    QByteArray bytes = path + "\r\nactive\r\n";
    // Lines count from 1 with the path first, so a key outside 3 to 98 changes nothing.
    for (int line = 3; line <= 98; ++line) {
        const auto changed = changedLines.find(line);
        bytes += (changed == changedLines.end() ? QByteArray("0") : changed->second) + "\r\n";
    }
    return bytes;
}
