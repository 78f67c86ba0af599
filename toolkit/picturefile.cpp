/*
 * Loads picture files in two steps: readFileBytes() fetches the bytes, and decodePicture() turns
 * them into an image in a format the caller names. Failures in both are thrown as ToolkitError
 * with the file's name in the message.
 */
#include "toolkit/picturefile.h"

#include "toolkit/toolkiterror.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QByteArray readFileBytes(const QString& fileName) {
    const QFileInfo info(fileName);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("файл не найден");
    else if (info.isDir())
        reason = QStringLiteral("это папка");
    QFile file(fileName);
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly)) reason = QStringLiteral("нет доступа");
    if (!reason.isEmpty())
        throw ToolkitError(
            QStringLiteral("Не удаётся открыть файл «%1»: %2.").arg(fileName, reason));
    return file.readAll();
}

// Only builds the error; the caller throws it.
ToolkitError notAPicture(const QString& fileName, const char* format, const QString& reason) {
    return ToolkitError(QStringLiteral("Файл «%1» не является рисунком %2: %3.")
                            .arg(fileName, QString::fromLatin1(format).toUpper(), reason));
}

QImage decodePicture(const QString& fileName, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    // The data must be set before the buffer is opened, and the buffer must outlive the reader
    // that points to it.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The caller's format picks the decoder; the content does not override it.
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Checked ahead of reading so that an oversized picture is not reported as damaged. At four
    // bytes a pixel and a limit of 256 MB (268435456 bytes), 8000 × 8000 passes and 10000 × 10000
    // does not. A limit of 0 means none.
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        throw notAPicture(
            fileName, format,
            QStringLiteral("рисунок слишком велик (%1 × %2)").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw notAPicture(fileName, format, QStringLiteral("данные рисунка повреждены"));
    return image;
}
