#include "toolkit/core/tbitmap.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/picturefile.h"
#include "toolkit/core/streamedsavefile.h"
#include "toolkit/core/toolkiterror.h"

#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <cerrno>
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

// Walks an RLE8/RLE4 stream and checks that it stays inside the picture and the file and ends
// with its end-of-bitmap mark. Qt's reader accepts a broken stream and shows garbage.
bool rleStreamIsWhole(const QByteArray& data, qint64 width, qint64 height, bool fourBit) {
    qint64 x = 0, y = 0;
    qint64 at = 0;
    const qint64 size = data.size();
    auto byte = [&](qint64 i) { return static_cast<unsigned char>(data[i]); };
    while (at + 1 < size) {
        const int count = byte(at), value = byte(at + 1);
        at += 2;
        if (count > 0) {
            x += count;
            if (x > width) return false;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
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
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            at += bytes + (bytes & 1);
            x += value;
            if (x > width || at > size) return false;
        }
    }
    return false;
}

// The first bytes of a BMP file: the file header and the longest info header we read.
constexpr qint64 kHeaderBytes = 54;

struct BmpLayout {
    quint32 offBits = 0;
    qint64 width = 0;
    qint64 height = 0;
    quint32 compression = 0;
    bool runLengthEncoded() const { return compression == 1 || compression == 2; }
};

// Checks what the header promises against the length of the file; a run-length stream is
// walked separately, as only its bytes tell where it ends.
BmpLayout checkBmpHeader(const QString& fileName, const QByteArray& head, qint64 fileSize) {
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M')
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    BmpLayout layout;
    layout.offBits = u32(head, 10);
    const quint32 infoSize = u32(head, 14);
    int bitCount = 0;
    if (infoSize == 12) {
        layout.width = u16(head, 18);
        layout.height = u16(head, 20);
        bitCount = u16(head, 24);
    } else if (infoSize >= 40 && head.size() >= 54) {
        layout.width = s32(head, 18);
        layout.height = s32(head, 22);
        bitCount = u16(head, 28);
        layout.compression = u32(head, 30);
    } else {
        throw notBmp(fileName, QStringLiteral("неверный заголовок"));
    }
    if (layout.width <= 0 || layout.height == 0 || layout.height == INT32_MIN)
        throw notBmp(fileName, QStringLiteral("неверные размеры рисунка"));
    layout.height = layout.height < 0 ? -layout.height : layout.height;
    if (layout.offBits < 14u + infoSize || layout.offBits > fileSize)
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
    if (layout.runLengthEncoded()) return layout;

    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        throw notBmp(fileName, QStringLiteral("неподдерживаемая глубина цвета"));
    const qint64 stride = ((layout.width * bitCount + 31) / 32) * 4;
    if (stride > (fileSize - layout.offBits) / layout.height)  // stride * height may overflow
        throw notBmp(fileName, QStringLiteral("данные рисунка обрезаны"));
    return layout;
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
    if (layout.runLengthEncoded()) {
        file.seek(layout.offBits);
        if (!rleStreamIsWhole(readPictureBytes(file), layout.width, layout.height,
                              layout.compression == 2))
            throw notBmp(fileName, QStringLiteral("сжатые данные рисунка повреждены или обрезаны"));
    }
    file.seek(0);
    QImage image = decodePicture(fileName, &file, "bmp");
    image.convertTo(QImage::Format_RGB32);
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
    QImageWriter writer(device, "bmp");
    if (!writer.write(mImage))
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
    if (!file.commit()) {
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удаётся записать файл %1: %2.")
                               .arg(quoted(fileName), fileerrors::writeReason(fileName, error)));
    }
}
