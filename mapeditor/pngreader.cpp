// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/pngreader.h"

#include "toolkit/core/picturefile.h"
#include "toolkit/core/toolkiterror.h"

#include <QtEndian>

namespace {

ToolkitError notPng(const QString& fileName, const QString& reason) {
    return notAPicture(fileName, "png", reason);
}

// Walks the chunks: each must lie whole inside the file, and the picture must end with its
// closing chunk. Qt's reader may hand back a picture cut short without complaint.
void checkChunks(const QString& fileName, const QByteArray& bytes) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || !bytes.startsWith(QByteArray::fromRawData(signature, 8)))
        throw notPng(fileName, QStringLiteral("неверная подпись файла"));
    qint64 at = 8;
    bool first = true;
    while (true) {
        if (at + 12 > bytes.size()) throw notPng(fileName, QStringLiteral("файл обрезан"));
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (first && type != "IHDR")
            throw notPng(fileName, QStringLiteral("нет заголовка рисунка"));
        first = false;
        if (length > 0x7fffffff || at + 12 + length > bytes.size())
            throw notPng(fileName, QStringLiteral("файл обрезан"));
        at += 12 + length;
        if (type == "IEND") return;
    }
}

}  // namespace

QImage readPng(const QString& fileName) {
    const QByteArray bytes = readFileBytes(fileName);
    if (bytes.isEmpty()) throw notPng(fileName, QStringLiteral("файл пуст"));
    checkChunks(fileName, bytes);

    return decodePicture(fileName, bytes, "png");
}
