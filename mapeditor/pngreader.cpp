#include "mapeditor/pngreader.h"

#include "toolkit/filebytes.h"
#include "toolkit/toolkiterror.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

ToolkitError notPng(const QString& fileName, const QString& reason) {
    return ToolkitError(
        QStringLiteral("Файл «%1» не является рисунком PNG: %2.").arg(fileName, reason));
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

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        throw notPng(
            fileName,
            QStringLiteral("рисунок слишком велик (%1 × %2)").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw notPng(fileName, QStringLiteral("данные рисунка повреждены"));
    return image;
}
