// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/picturefile.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/quietdecoding.h"
#include "toolkit/core/toolkiterror.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

// The PNG without its tRNS chunk when the picture is grey or RGB, where that chunk only names a
// colour to show as transparent. Qt 6.4 decodes a 16-bit RGB picture with one from memory it
// never wrote, and turns the grey of a grey one into black; the studio draws no transparency
// and keeps the stored colour, as it does for palette and RGBA pictures.
QByteArray withoutTransparentColour(const QByteArray& bytes) {
    constexpr qsizetype kColourType = 8 + 8 + 9;  // signature, IHDR length and type, 9 bytes in
    if (bytes.size() <= kColourType || bytes.mid(12, 4) != "IHDR" ||
        (bytes[kColourType] != 0 && bytes[kColourType] != 2))
        return bytes;
    QByteArray result = bytes;
    qsizetype at = 8;
    while (at + 12 <= result.size()) {
        const qsizetype length = qFromBigEndian<quint32>(result.constData() + at);
        if (length > result.size() - at - 12) break;  // Qt's reader tells what is wrong
        const QByteArray type = result.mid(at + 4, 4);
        if (type == "IEND") break;
        if (type == "tRNS")
            result.remove(at, 12 + length);
        else
            at += 12 + length;
    }
    return result;
}

}  // namespace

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
    buffer.setData(qstrcmp(format, "png") == 0 ? withoutTransparentColour(bytes) : bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(fileName, &buffer, format);
}

void checkPictureFits(const QString& fileName, const char* format, qint64 width, qint64 height,
                      int bytesPerPixel) {
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && width > 0 && height > limit / width / bytesPerPixel)
        throw notAPicture(fileName, format,
                          QStringLiteral("рисунок слишком велик (%1 × %2)").arg(width).arg(height));
}

QImage decodePicture(const QString& fileName, QIODevice* device, const char* format) {
    const QuietDecoding quiet;
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(false);
    QSize size = reader.size();
    // A BMP whose rows are stored top down has a negative height, which Qt reports as it is: the
    // picture is as high as its absolute value, and is checked and cleared at that size.
    if (size.width() > 0 && size.height() < 0 && size.height() > std::numeric_limits<int>::min())
        size.setHeight(-size.height());
    // Qt holds a 16-bit picture at eight bytes a pixel, and refuses it beyond the limit as it
    // would a damaged one; the RGB copy needs four.
    const QImage::Format decoded = reader.imageFormat();
    const int bytesPerPixel = decoded == QImage::Format_Invalid
                                  ? 4
                                  : std::max(4, QImage::toPixelFormat(decoded).bitsPerPixel() / 8);
    if (size.isValid())
        checkPictureFits(fileName, format, size.width(), size.height(), bytesPerPixel);
    // Decoded into cleared memory that Qt reuses: a pixel the decoder leaves unwritten shows as
    // colour 0, never as what the heap held before (valgrind also sees libpng's partial writes
    // of an interlaced 1-bit picture as unwritten otherwise).
    QImage image;
    if (size.isValid() && decoded != QImage::Format_Invalid) {
        image = QImage(size, decoded);
        if (!image.isNull()) image.fill(0);
    }
    const bool read = reader.read(&image);
    const int error = errno;
    // A file the disk failed to give up to its end is not a damaged picture.
    if (const auto* file = qobject_cast<const QFileDevice*>(device);
        file && file->error() != QFileDevice::NoError)
        throw ToolkitError(QStringLiteral("Не удаётся прочитать файл «%1»: %2.")
                               .arg(fileName, fileerrors::readReason(fileName, error)));
    if (!read || image.isNull())
        throw notAPicture(fileName, format, QStringLiteral("данные рисунка повреждены"));
    return image;
}
