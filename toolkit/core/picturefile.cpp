#include "toolkit/core/picturefile.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/quietdecoding.h"
#include "toolkit/core/toolkiterror.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>

void openPictureFile(QFile& file, const QString& fileName) {
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удаётся открыть файл «%1»: %2.")
                               .arg(fileName, fileerrors::readReason(fileName, error)));
    }
}

QByteArray readPictureBytes(QFile& file, qint64 maxSize) {
    QByteArray bytes = maxSize < 0 ? file.readAll() : file.read(maxSize);
    if (file.error() != QFileDevice::NoError) {
        const int error = errno;
        throw ToolkitError(
            QStringLiteral("Не удаётся прочитать файл «%1»: %2.")
                .arg(file.fileName(), fileerrors::readReason(file.fileName(), error)));
    }
    return bytes;
}

QByteArray readFileBytes(const QString& fileName) {
    QFile file;
    openPictureFile(file, fileName);
    return readPictureBytes(file);
}

ToolkitError notAPicture(const QString& fileName, const char* format, const QString& reason) {
    return ToolkitError(QStringLiteral("Файл «%1» не является рисунком %2: %3.")
                            .arg(fileName, QString::fromLatin1(format).toUpper(), reason));
}

QImage decodePicture(const QString& fileName, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(fileName, &buffer, format);
}

QImage decodePicture(const QString& fileName, QIODevice* device, const char* format) {
    const QuietDecoding quiet;
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Qt holds a 16-bit picture at eight bytes a pixel, and refuses it beyond the limit as it
    // would a damaged one; the RGB copy needs four.
    const QImage::Format decoded = reader.imageFormat();
    const qint64 bytesPerPixel =
        decoded == QImage::Format_Invalid
            ? 4
            : std::max(4, QImage::toPixelFormat(decoded).bitsPerPixel() / 8);
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * bytesPerPixel > limit)
        throw notAPicture(
            fileName, format,
            QStringLiteral("рисунок слишком велик (%1 × %2)").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw notAPicture(fileName, format, QStringLiteral("данные рисунка повреждены"));
    return image;
}
