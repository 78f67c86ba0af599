// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks on the text of an error box, and the ground for the rows that need file permissions.
#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace errortext {

// The text with every quoted name («…») and the picture format names taken out: what is left
// is the studio's own wording.
inline QString withoutNames(const QString& message) {
    QString text = message;
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    text.remove(QRegularExpression(QStringLiteral("\\b(BMP|PNG)\\b")));
    return text;
}

// True when the reason is told in Russian: Cyrillic words and no Latin letter outside the
// quoted names (an English system text such as "Permission denied" fails this).
inline bool isRussian(const QString& message) {
    const QString text = withoutNames(message);
    return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) &&
           text.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")));
}

// Whether a folder without write permission really stops this process from writing: not so
// for root, whom permissions do not bind. Tried for real in a folder made for the purpose.
inline bool permissionsStopWrites(const QString& scratch) {
    const QString folder = QDir(scratch).filePath(QStringLiteral("permission-probe"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool written = probe.open(QIODevice::WriteOnly);
    probe.close();
    probe.remove();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(folder).removeRecursively();
    return !written;
}

}  // namespace errortext
