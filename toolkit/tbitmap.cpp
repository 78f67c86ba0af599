/*
 * Holds a picture in memory, lets a canvas draw on it, and reads and writes it as BMP. Loading
 * checks the raw bytes first, then has Qt decode them, and replaces the held picture only when
 * both succeed. Saving goes through SaveToDevice(), which SaveToFile() wraps in a temporary file
 * so that a failed save leaves the old file alone. A picture is either null or in the RGB32
 * format, and failures are thrown as ToolkitError.
 */
#include "toolkit/tbitmap.h"

#include "toolkit/fileerrors.h"
#include "toolkit/picturefile.h"
#include "toolkit/toolkiterror.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>

namespace {

QString quoted(const QString& fileName) {
    return QStringLiteral("«%1»").arg(fileName);
}

ToolkitError notBmp(const QString& fileName, const QString& reason) {
    return notAPicture(fileName, "bmp", reason);
}

// BMP numbers are little-endian whatever the machine. These readers do not check bounds; the
// caller must know that the bytes are there.
quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qint32 s32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Walks an RLE8/RLE4 stream and checks that it stays inside the picture and the file and ends
// with its end-of-bitmap mark. Qt's reader accepts a broken stream and shows garbage.
bool rleStreamIsWhole(QByteArrayView data, qint64 width, qint64 height, bool fourBit) {
    qint64 x = 0, y = 0;
    qint64 at = 0;
    const qint64 size = data.size();
    // Read as unsigned, or counts above 127 would turn negative.
    auto byte = [&](qint64 i) { return static_cast<unsigned char>(data[i]); };
    while (at + 1 < size) {
        const int count = byte(at), value = byte(at + 1);
        at += 2;
        if (count > 0) {
            // A run of one repeated value. Reaching the width exactly is allowed, passing it is
            // not.
            x += count;
            if (x > width) return false;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            // y may equal the height, since the last row can have its own end-of-line mark before
            // the end of the bitmap.
            if (++y > height) return false;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // delta
            if (at + 1 >= size) return false;
            x += byte(at);
            y += byte(at + 1);
            at += 2;
            if (x > width || y > height) return false;
        } else {  // absolute run of `value` pixels, padded to a word
            // The run's length in the file: five RLE4 pixels take (5 + 1) / 2 = 3 bytes and one of
            // padding, so 4; four RLE8 pixels take 4 and no padding.
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            at += bytes + (bytes & 1);
            x += value;
            if (x > width || at > size) return false;
        }
    }
    // The data ran out before an end-of-bitmap mark.
    return false;
}

// Checks what the header promises against what the file holds.
void checkBmpBytes(const QString& fileName, const QByteArray& bytes) {
    // 26 bytes are the 14 of the file header and the 12 of the smallest info header, enough for
    // the fields read up to the next size test.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    const quint32 offBits = u32(bytes, 10);
    const quint32 infoSize = u32(bytes, 14);
    qint64 width = 0, height = 0;
    int bitCount = 0;
    quint32 compression = 0;
    // The short header has 16-bit sizes and no compression field, so compression stays 0.
    if (infoSize == 12) {
        width = u16(bytes, 18);
        height = u16(bytes, 20);
        bitCount = u16(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= 54) {
        width = s32(bytes, 18);
        height = s32(bytes, 22);
        bitCount = u16(bytes, 28);
        compression = u32(bytes, 30);
    } else {
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    }
    // A negative height marks a picture stored top row first, so only zero is refused, along with
    // the one value that has no positive 32-bit counterpart.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        throw notBmp(fileName, QStringLiteral("неверные размеры рисунка"));
    height = height < 0 ? -height : height;
    // The upper bound keeps sliced() in range. An offset equal to the file size leaves no data,
    // which the checks below refuse.
    if (offBits < 14u + infoSize || offBits > quint32(bytes.size()))
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));

    const QByteArrayView data = QByteArrayView(bytes).sliced(offBits);
    // Compressed rows have no fixed length, so the stream is walked instead of measured.
    if (compression == 1 || compression == 2) {
        if (!rleStreamIsWhole(data, width, height, compression == 2))
            throw notBmp(fileName, QStringLiteral("сжатые данные рисунка повреждены или обрезаны"));
        return;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        throw notBmp(fileName, QStringLiteral("неподдерживаемая глубина цвета"));
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // 16 bytes.
    const qint64 stride = ((width * bitCount + 31) / 32) * 4;
    // With 100 bytes of data and that stride, 6 rows fit (100 / 6 = 16) and 7 do not (100 / 7 =
    // 14).
    if (stride > qint64(data.size()) / height)  // stride * height may not fit in 64 bits
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
}

}  // namespace

TBitmap::TBitmap() : mCanvas(&mImage) {}

void TBitmap::assign(const QImage& image) {
    // A null image stays null, as the sign of an empty bitmap.
    mImage = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    mCanvas.setImage(&mImage);
}

// Keeps the old picture at the top left, cut or extended with white: 10 × 10 made 20 × 5 keeps its
// upper five rows and gains ten white columns. A zero or negative side gives an empty bitmap.
void TBitmap::SetSize(int width, int height) {
    QImage resized(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!mImage.isNull()) TCanvas(&resized).Draw(0, 0, mImage);
    mImage = (width > 0 && height > 0) ? resized : QImage();
}

QImage TBitmap::readBmp(const QString& fileName) {
    const QByteArray bytes = readFileBytes(fileName);
    // Must come before decoding, because Qt can return a picture even for a broken compressed
    // stream.
    checkBmpBytes(fileName, bytes);

    const QImage image = decodePicture(fileName, bytes, "bmp");
    return image.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::LoadFromFile(const QString& fileName) {
    // readBmp() touches no member, so if it throws, the present picture stays.
    assign(readBmp(fileName));
}

void TBitmap::SaveToDevice(QIODevice* device) const {
    if (mImage.isNull()) {
        // Qt's writer refuses an empty picture; a 0 x 0 BMP is a valid file.
        QByteArray header(54, '\0');
        header[0] = 'B';
        header[1] = 'M';
        // The file's size and the offset of its pixels are both 54, as nothing follows the
        // headers; width and height stay zero from the fill.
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
    QImageWriter writer(device, "bmp");
    if (!writer.write(mImage))
        throw ToolkitError(
            QStringLiteral("Не удаётся записать рисунок BMP: данные записаны не полностью."));
}

void TBitmap::SaveToFile(const QString& fileName) const {
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit().
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        // Taken at once, before building the message can change errno.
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
        // Drops the temporary file, so the target keeps its former contents.
        file.cancelWriting();
        throw ToolkitError(
            QStringLiteral("Не удаётся записать файл %1: %2.")
                .arg(quoted(fileName), fileerrors::shortWriteReason(fileName, error)));
    }
    if (!file.commit()) {
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удаётся записать файл %1: %2.")
                               .arg(quoted(fileName), fileerrors::writeReason(fileName, error)));
    }
}
