// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/tbitmap.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/picturefile.h"
#include "toolkit/core/streamedsavefile.h"
#include "toolkit/core/toolkiterror.h"

#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <optional>
#include <utility>

namespace {

QString quoted(const QString& fileName) {
    return QStringLiteral("«%1»").arg(fileName);
}

ToolkitError notBmp(const QString& fileName, const QString& reason) {
    return notAPicture(fileName, "bmp", reason);
}

quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qint32 s32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The first `count` pixels of an absolute run's packed indices as RLE escapes: an absolute run
// padded to a word, or one or two pixels (too few for an absolute run) as encoded runs.
QByteArray absoluteRun(const QByteArray& packed, int count, bool fourBit) {
    if (count >= 3) {
        const int bytes = fourBit ? (count + 1) / 2 : count;
        QByteArray run = QByteArray(1, '\0') + char(count) + packed.left(bytes);
        return (bytes & 1) ? run + '\0' : run;
    }
    // An RLE4 run repeats its byte's two indices in turn, as the absolute run begins.
    if (fourBit) return QByteArray(1, char(count)) + packed[0];
    QByteArray runs;
    for (int i = 0; i < count; ++i) runs.append('\1').append(packed[i]);
    return runs;
}

// Walks an RLE8/RLE4 stream, checks that it stays inside the picture and the file and ends with
// its end-of-bitmap mark, and gives it back with every pixel it skips (by a delta, an early end
// of line or of the bitmap) drawn as a run of colour 0, and every run clipped to its row. Qt's
// reader accepts a broken stream and shows garbage, and leaves skipped pixels as whatever the
// memory held.
std::optional<QByteArray> filledRleStream(const QByteArray& data, qint64 width, qint64 height,
                                          bool fourBit) {
    QByteArray out;
    out.reserve(data.size());
    qint64 x = 0, y = 0;
    // Colour 0 from the current place to column `toX` of the row `rows` below it.
    const auto fill = [&](qint64 rows, qint64 toX) {
        for (;; --rows) {
            const qint64 end = rows > 0 ? width : toX;
            for (; x < end; x += std::min<qint64>(end - x, 254))
                out.append(char(std::min<qint64>(end - x, 254))).append('\0');
            if (rows == 0) return;
            out.append('\0').append('\0');
            x = 0;
            ++y;
        }
    };
    qint64 at = 0;
    const qint64 size = data.size();
    auto byte = [&](qint64 i) { return static_cast<unsigned char>(data[i]); };
    while (at + 1 < size) {
        const int count = byte(at), value = byte(at + 1);
        at += 2;
        if (count > 0) {
            // A run may cover a pixel or two past the row's end (RLE4 runs come in pairs at an
            // odd width); Qt clips it to the row, as writers expect. Further is damage.
            if (y >= height || x + count > width + 2) return std::nullopt;
            const qint64 inRow = std::min<qint64>(count, width - x);
            if (inRow > 0) out.append(char(inRow)).append(char(value));
            x += inRow;
            continue;
        }
        if (value == 0) {  // end of line
            if (y >= height) return std::nullopt;
            fill(0, width);
            out.append('\0').append('\0');
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            if (y < height) fill(height - 1 - y, width);
            out.append('\0').append('\1');
            return out;
        } else if (value == 2) {  // delta
            if (at + 1 >= size) return std::nullopt;
            const qint64 toX = x + byte(at), down = byte(at + 1);
            at += 2;
            if (toX > width || y + down > height || (down > 0 && y + down == height && toX > 0))
                return std::nullopt;
            fill(down, toX);
        } else {  // absolute run of `value` pixels, padded to a word
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            // Clipped to the row as an encoded run is: an RLE4 writer packs the indices in
            // pairs. Qt reads only the part that fits and loses its place after it, so that part
            // is written as a run of its own.
            if (y >= height || x + value > width + 2 || at + bytes + (bytes & 1) > size)
                return std::nullopt;
            const qint64 inRow = std::min<qint64>(value, width - x);
            out.append(absoluteRun(data.mid(at, bytes), int(inRow), fourBit));
            at += bytes + (bytes & 1);
            x += inRow;
        }
    }
    return std::nullopt;
}

// The first bytes of a BMP file: the file header, the info header and the colour masks that
// follow its 40 bytes.
constexpr qint64 kHeaderBytes = 66;

struct BmpLayout {
    quint32 offBits = 0;
    // Where Qt starts reading the pixels: bfOffBits, or past the colour masks and the palette
    // when it points into them, as Qt reads those first and never goes back.
    qint64 pixelsAt = 0;
    quint32 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0;
    quint32 compression = 0;
    int bitCount = 0;
    std::array<quint32, 3> masks{0x7c00, 0x03e0, 0x001f};  // red, green, blue of 16-bit pixels
    bool runLengthEncoded() const { return compression == 1 || compression == 2; }
    // The 52- and 56-byte info headers (the 40-byte one with the colour masks, and the alpha
    // mask) begin the 108-byte one, which Qt reads; it does not know them.
    bool maskHeader() const { return infoSize == 52 || infoSize == 56; }
};

constexpr quint32 kFullMaskHeader = 108;

ToolkitError unsupportedBmp(const QString& fileName, const QString& what) {
    return ToolkitError(
        QStringLiteral("Файл «%1» записан в виде BMP, который не поддерживается: %2.")
            .arg(fileName, what));
}

// Checks what the header promises against the length of the file; a run-length stream is
// walked separately, as only its bytes tell where it ends.
BmpLayout checkBmpHeader(const QString& fileName, const QByteArray& head, qint64 fileSize) {
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M')
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    BmpLayout layout;
    layout.offBits = u32(head, 10);
    const quint32 infoSize = layout.infoSize = u32(head, 14);
    int& bitCount = layout.bitCount;
    quint32 coloursUsed = 0;
    if (infoSize == 12) {
        layout.width = u16(head, 18);
        layout.height = u16(head, 20);
        bitCount = u16(head, 24);
    } else if (infoSize >= 40 && head.size() >= 54) {
        layout.width = s32(head, 18);
        layout.height = s32(head, 22);
        bitCount = u16(head, 28);
        layout.compression = u32(head, 30);
        coloursUsed = u32(head, 46);
        if (layout.compression == 3 && head.size() >= 66)
            layout.masks = {u32(head, 54), u32(head, 58), u32(head, 62)};
    } else {
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    }
    if (infoSize != 12 && infoSize != 40 && !layout.maskHeader() && infoSize != 64 &&
        infoSize != 108 && infoSize != 124)
        throw unsupportedBmp(fileName, QStringLiteral("заголовок из %1 байт").arg(infoSize));
    if (layout.compression > 3)
        throw unsupportedBmp(fileName, QStringLiteral("сжатие %1").arg(layout.compression));
    if (layout.width <= 0 || layout.height == 0 || layout.height == INT32_MIN)
        throw notBmp(fileName, QStringLiteral("неверные размеры рисунка"));
    layout.height = layout.height < 0 ? -layout.height : layout.height;
    if (layout.offBits < 14u + infoSize || layout.offBits > fileSize)
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
    // Qt reads the 12 bytes of colour masks after a header that does not hold them, and the
    // palette of a picture of up to 8 bits (of more than 256 colours it refuses itself).
    qint64 palette = 0;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
        const qint64 colours = coloursUsed > 0 ? qint64(coloursUsed) : qint64(1) << bitCount;
        if (colours <= 256) palette = colours * (infoSize == 12 ? 3 : 4);
    } else if (layout.compression == 3 && (bitCount == 16 || bitCount == 32) && infoSize < 108 &&
               !layout.maskHeader()) {
        palette = 12;
    }
    layout.pixelsAt = std::max<qint64>(layout.offBits, 14 + qint64(infoSize) + palette);
    if (layout.pixelsAt > fileSize)
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
    if (layout.runLengthEncoded()) return layout;

    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        throw notBmp(fileName, QStringLiteral("неподдерживаемая глубина цвета"));
    const qint64 stride = ((layout.width * bitCount + 31) / 32) * 4;
    if (stride > (fileSize - layout.pixelsAt) / layout.height)  // stride * height may overflow
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
    return layout;
}

// Qt widens the 5- and 6-bit channels of a 16-bit picture by shifting them, so white reads as
// (248, 252, 248); they are scaled and rounded instead, as 16-bit PNG channels are narrowed.
void scaleNarrowChannels(QImage& image, const std::array<quint32, 3>& masks) {
    std::array<std::array<uchar, 256>, 3> scaled;
    for (int c = 0; c < 3; ++c) {
        const int bits = std::popcount(masks[c]);
        const int top = (1 << std::clamp(bits, 1, 8)) - 1;
        for (int v = 0; v < 256; ++v)
            scaled[c][v] = bits >= 8 || bits == 0
                               ? uchar(v)
                               : uchar(((v >> (8 - bits)) * 255 + top / 2) / top);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] =
                qRgb(scaled[0][qRed(row[x])], scaled[1][qGreen(row[x])], scaled[2][qBlue(row[x])]);
    }
}

// The rows of a 24-bit BMP go to and from the file in pieces of this size. Small enough for the
// heap to hand the same memory back on every load: a piece above malloc's mmap threshold is
// fresh pages from the kernel each time, every one faulted in and cleared.
constexpr qint64 kPieceBytes = 64 * 1024;

// The pixels of a plain 24-bit BMP whose rows are stored bottom up right after its 54-byte
// header, as the studio writes them, read straight into the picture in large pieces; Qt's
// reader first clears the picture, then reads and converts a row at a time. Nothing for any
// other layout, or a picture Qt's own limits leave to it, which its reader then takes.
std::optional<QImage> readPlainRgbBmp(const QString& fileName, QFile& file, const QByteArray& head,
                                      const BmpLayout& layout) {
    constexpr qint64 kPlainOffBits = 14 + 40;
    if (layout.infoSize != 40 || layout.compression != 0 || layout.bitCount != 24 ||
        layout.offBits != kPlainOffBits || u16(head, 26) != 1 || s32(head, 22) <= 0 ||
        u32(head, 46) != 0 || layout.width * layout.height > qint64(16384) * 16384)
        return std::nullopt;
    checkPictureFits(fileName, "bmp", layout.width, layout.height, 4);
    QImage image(int(layout.width), int(layout.height), QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    const qint64 stride = ((layout.width * 24 + 31) / 32) * 4;
    const qint64 rowsAPiece = std::max<qint64>(1, kPieceBytes / stride);
    QByteArray piece(std::min(rowsAPiece, layout.height) * stride, Qt::Uninitialized);
    if (!file.seek(kPlainOffBits)) return std::nullopt;
    for (qint64 y = layout.height - 1; y >= 0;) {  // bottom row first
        const qint64 rows = std::min(rowsAPiece, y + 1);
        const qint64 read = file.read(piece.data(), rows * stride);
        if (file.error() != QFileDevice::NoError) {
            const int error = errno;
            throw ToolkitError(QStringLiteral("Не удаётся прочитать файл «%1»: %2.")
                                   .arg(fileName, fileerrors::readReason(fileName, error)));
        }
        if (read != rows * stride)
            throw notBmp(fileName, QStringLiteral("данные рисунка повреждены"));
        for (qint64 r = 0; r < rows; ++r, --y) {
            const auto* in = reinterpret_cast<const uchar*>(piece.constData()) + r * stride;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
            for (qint64 x = 0; x < layout.width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
        }
    }
    image.setDotsPerMeterX(s32(head, 38));
    image.setDotsPerMeterY(s32(head, 42));
    return image;
}

// A picture of whole RGB pixels as Qt's writer lays it out in a 24-bit BMP, byte for byte, handed
// to the device in large pieces rather than a row at a time: a sheet's copy runs to tens of
// megabytes. False when the device took less; nothing (and nothing written) for another format
// or a file past 4 GB, which are left to Qt's writer.
std::optional<bool> writeRgbBmp(QIODevice* device, const QImage& image) {
    const qint64 width = image.width(), height = image.height();
    const qint64 stride = ((width * 24 + 31) / 32) * 4;
    constexpr qint64 kOffBits = 14 + 40;
    if (image.format() != QImage::Format_RGB32 || kOffBits + stride * height > 0xffffffffLL)
        return std::nullopt;
    QByteArray header(kOffBits, '\0');
    char* h = header.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(kOffBits + stride * height), h + 2);
    qToLittleEndian<quint32>(quint32(kOffBits), h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(qint32(width), h + 18);
    qToLittleEndian<qint32>(qint32(height), h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(24, h + 28);
    qToLittleEndian<quint32>(quint32(stride * height), h + 34);
    // Qt's writer puts 72 dots an inch where the picture gives none.
    qToLittleEndian<qint32>(image.dotsPerMeterX() ? image.dotsPerMeterX() : 2834, h + 38);
    qToLittleEndian<qint32>(image.dotsPerMeterY() ? image.dotsPerMeterY() : 2834, h + 42);
    if (device->write(header) != header.size()) return false;

    const qint64 rowsAPiece = std::max<qint64>(1, kPieceBytes / stride);
    QByteArray piece(std::min(rowsAPiece, height) * stride, '\0');  // the rows' padding stays 0
    for (qint64 y = height - 1; y >= 0;) {                          // bottom row first
        qint64 rows = 0;
        for (; rows < rowsAPiece && y >= 0; ++rows, --y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
            auto* out = reinterpret_cast<uchar*>(piece.data()) + rows * stride;
            for (qint64 x = 0; x < width; ++x, out += 3) {
                out[0] = uchar(qBlue(in[x]));
                out[1] = uchar(qGreen(in[x]));
                out[2] = uchar(qRed(in[x]));
            }
        }
        if (device->write(piece.constData(), rows * stride) != rows * stride) return false;
    }
    return true;
}

}  // namespace

TBitmap::TBitmap() : mCanvas(&mImage) {}

void TBitmap::assign(const QImage& image) {
    mImage = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    mCanvas.setImage(&mImage);
}

void TBitmap::assign(QImage&& image) {
    mImage = std::move(image);
    if (!mImage.isNull()) mImage.convertTo(QImage::Format_RGB32);  // in place when not shared
    mCanvas.setImage(&mImage);
}

void TBitmap::SetSize(int width, int height) {
    QImage resized(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!mImage.isNull()) TCanvas(&resized).Draw(0, 0, mImage);
    mImage = (width > 0 && height > 0) ? resized : QImage();
}

QImage TBitmap::readBmp(const QString& fileName) {
    // The header is checked against the file's length and the picture decoded straight from
    // the file: a sheet's copy can be tens of megabytes.
    QFile file;
    openPictureFile(file, fileName);
    const QByteArray head = readPictureBytes(file, kHeaderBytes);
    const BmpLayout layout = checkBmpHeader(fileName, head, file.size());
    if (std::optional<QImage> plain = readPlainRgbBmp(fileName, file, head, layout))
        return *std::move(plain);
    QImage image;
    file.seek(0);
    if (!layout.runLengthEncoded() && !layout.maskHeader()) {
        image = decodePicture(fileName, &file, "bmp");
    } else {
        QByteArray bytes = readPictureBytes(file);
        if (layout.runLengthEncoded()) {
            // Skipped pixels are written out as runs, so a short stream may stand for a
            // picture of any size: check it fits before writing them.
            checkPictureFits(fileName, "bmp", layout.width, layout.height, 4);
            const std::optional<QByteArray> stream = filledRleStream(
                bytes.mid(layout.pixelsAt), layout.width, layout.height, layout.compression == 2);
            if (!stream)
                throw notBmp(fileName,
                             QStringLiteral("сжатые данные рисунка повреждены или обрезаны"));
            bytes = bytes.left(layout.pixelsAt) + *stream;
            qToLittleEndian<quint32>(quint32(stream->size()), bytes.data() + 34);
        }
        if (layout.maskHeader()) {
            // Widened to the longer header with empty colour space fields.
            const quint32 added = kFullMaskHeader - layout.infoSize;
            bytes.insert(14 + layout.infoSize, QByteArray(added, '\0'));
            qToLittleEndian<quint32>(layout.offBits + added, bytes.data() + 10);
            qToLittleEndian<quint32>(kFullMaskHeader, bytes.data() + 14);
        }
        qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
        image = decodePicture(fileName, bytes, "bmp");
    }
    image.convertTo(QImage::Format_RGB32);
    if (layout.bitCount == 16 && !layout.runLengthEncoded())
        scaleNarrowChannels(image, layout.masks);
    return image;
}

void TBitmap::LoadFromFile(const QString& fileName) {
    assign(readBmp(fileName));
}

void TBitmap::SaveToDevice(QIODevice* device) const {
    if (mImage.isNull()) {
        // Qt's writer refuses an empty picture; a 0 x 0 BMP is a valid file.
        QByteArray header(54, '\0');
        header[0] = 'B';
        header[1] = 'M';
        qToLittleEndian<quint32>(54, header.data() + 2);
        qToLittleEndian<quint32>(54, header.data() + 10);
        qToLittleEndian<quint32>(40, header.data() + 14);
        qToLittleEndian<quint16>(1, header.data() + 26);
        qToLittleEndian<quint16>(24, header.data() + 28);
        if (device->write(header) != header.size())
            throw ToolkitError(
                QStringLiteral("Не удаётся записать рисунок BMP: данные записаны не полностью."));
        return;
    }
    std::optional<bool> written = writeRgbBmp(device, mImage);
    if (!written) written = QImageWriter(device, "bmp").write(mImage);
    if (!*written)
        throw ToolkitError(
            QStringLiteral("Не удаётся записать рисунок BMP: данные записаны не полностью."));
}

void TBitmap::SaveToFile(const QString& fileName) const {
    StreamedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удаётся создать файл %1: %2.")
                               .arg(quoted(fileName), fileerrors::writeReason(fileName, error)));
    }
    bool written = true;
    try {
        SaveToDevice(&file);
    } catch (const ToolkitError&) {
        written = false;  // told below with the file's name and the cause
    }
    // A full disk may take only part of the bytes while commit() still succeeds.
    if (!written || !file.flush() || file.size() != file.pos()) {
        const int error = errno;
        file.cancelWriting();
        throw ToolkitError(
            QStringLiteral("Не удаётся записать файл %1: %2.")
                .arg(quoted(fileName), fileerrors::shortWriteReason(fileName, error)));
    }
    switch (file.commitDurably()) {
        case StreamedSaveFile::Commit::Done:
            return;
        case StreamedSaveFile::Commit::DataNotConfirmed:
            throw ToolkitError(
                QStringLiteral("Не удаётся записать файл %1: %2.")
                    .arg(quoted(fileName), fileerrors::unconfirmedReason(file.commitError())));
        case StreamedSaveFile::Commit::NotPlaced:
            throw ToolkitError(
                QStringLiteral("Не удаётся записать файл %1: %2.")
                    .arg(quoted(fileName), fileerrors::writeReason(fileName, file.commitError())));
        case StreamedSaveFile::Commit::FolderNotConfirmed:
            throw ToolkitError(
                fileerrors::unconfirmedFolderMessage(fileName, fileName, file.commitError()));
    }
}
