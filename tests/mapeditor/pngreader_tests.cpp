// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/pngreader.h"

#include "tests/support/core/pngfixtures.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using pngfixtures::ColorType;

// Checks readPng on files written to a temporary folder. Whole pictures, built by pngfixtures or
// saved by Qt, are read back and compared with the colours they were made from. Damaged ones start
// from a good picture whose bytes are cut or changed at offsets found from the chunk names, and
// reading them must throw a ToolkitError that names the file. The offsets rest on the PNG chunk
// layout: a four byte big-endian length, a four byte type, the data, then a four byte CRC.
QColor sample(int x, int y) {
    return QColor(40 * x + 10, 60 * y + 5, 200 - 30 * x);
}
// The three channels are equal because a grey file stores a single level; in a 5 x 3 picture the
// highest is 4 x 40 + 2 x 20 = 200.
QColor greySample(int x, int y) {
    return QColor(40 * x + 20 * y, 40 * x + 20 * y, 40 * x + 20 * y);
}

// Every test gets its own folder, which is removed together with the fixture, so files of the same
// name in different tests don't meet.
class PngFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(mDir.filePath(name));
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this method has to
        // return the path. The file is closed when it goes out of scope, so the bytes are on disk
        // before the caller reads them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Reading must fail with one message that names the file.
    void expectRefused(const QString& path) {
        // Only a ToolkitError counts as a refusal. A normal return reaches ADD_FAILURE, and an
        // exception of another type leaves the method and fails the test.
        try {
            readPng(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ToolkitError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        }
    }
    QTemporaryDir mDir;
};

// One way of storing the same small picture. The bit depth is per channel, and grey selects the
// colour function, which must suit the colour type.
struct Variant {
    const char* name;
    ColorType type;
    int bitDepth;
    bool interlaced;
    bool grey;
};

// PngFiles is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class PngVariants : public PngFiles, public ::testing::WithParamInterface<Variant> {};

TEST_P(PngVariants, ReadsEveryPixel) {
    const Variant& v = GetParam();
    auto colorAt = v.grey ? greySample : sample;
    const QString path =
        write("sheet.png", pngfixtures::make(5, 3, v.type, v.bitDepth, v.interlaced, colorAt));
    const QImage image = readPng(path);
    // Fatal, so that the loops below never ask for a pixel outside a picture of the wrong size.
    ASSERT_EQ(image.size(), QSize(5, 3));
    // Comparing through rgb() leaves alpha out and brings 16-bit channels down to eight bits, so
    // one expectation serves all variants.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixelColor(x, y).rgb(), colorAt(x, y).rgb()) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PngVariants,
    ::testing::Values(Variant{"Palette", ColorType::Palette, 8, false, false},
                      Variant{"Grey", ColorType::Grey, 8, false, true},
                      Variant{"GreyAlpha", ColorType::GreyAlpha, 8, false, true},
                      Variant{"Rgb", ColorType::Rgb, 8, false, false},
                      Variant{"Rgba", ColorType::Rgba, 8, false, false},
                      Variant{"Rgb16", ColorType::Rgb, 16, false, false},
                      Variant{"GreyAlpha16", ColorType::GreyAlpha, 16, false, true},
                      Variant{"Interlaced", ColorType::Rgb, 8, true, false},
                      Variant{"InterlacedPalette", ColorType::Palette, 8, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PngFiles, QtWrittenPngReads) {
    QImage picture(7, 4, QImage::Format_ARGB32);
    picture.fill(QColor(1, 2, 3));
    // The last pixel of the last row differs from the fill, so a picture that is not read to its
    // end shows up.
    picture.setPixelColor(6, 3, QColor(250, 128, 0));
    const QString path = mDir.filePath("qt.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    const QImage image = readPng(path);
    EXPECT_EQ(image.pixelColor(6, 3), QColor(250, 128, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(1, 2, 3));
}

// The source that the damage tests cut or alter. At 64 x 64 its image data is long enough to be
// changed well inside.
QByteArray goodPng() {
    return pngfixtures::make(64, 64, ColorType::Rgb, 8, false, sample);
}

TEST_F(PngFiles, BadCrcRefused) {
    QByteArray bytes = goodPng();
    const int idat = bytes.indexOf("IDAT");
    // The data starts 4 bytes after the type's first letter, so this alters its seventh byte. XOR
    // with a nonzero value is bound to change it, while the stored CRC remains that of the old
    // data.
    bytes[idat + 10] = char(bytes[idat + 10] ^ 0x55);
    expectRefused(write("crc.png", bytes));
}

TEST_F(PngFiles, FileCutInTheImageDataRefused) {
    QByteArray bytes = goodPng();
    const int idat = bytes.indexOf("IDAT");
    // The chunk's length stands in the 4 bytes before its type. Keeping half of the data also
    // drops the CRC and the closing chunk.
    const int length = qFromBigEndian<quint32>(bytes.constData() + idat - 4);
    expectRefused(write("cut.png", bytes.left(idat + 4 + length / 2)));
}

// A file cut short is called so wherever the cut falls: between two chunks, where Qt would read
// a picture whose closing chunk is missing without complaint, or inside one.
TEST_F(PngFiles, FileCutShortIsCalledCut) {
    const QByteArray good = goodPng();
    // Stepping back 4 bytes from the type reaches the length field, the true start of the closing
    // chunk. A cut there leaves the other chunks whole; a cut 6 bytes later leaves the length and
    // two letters of the type.
    const int iend = int(good.lastIndexOf("IEND")) - 4;
    const int idat = int(good.indexOf("IDAT"));
    const struct {
        const char* name;
        int length;
    } cuts[] = {
        {"without_the_closing_chunk", iend},
        {"inside_the_closing_chunk", iend + 6},
        {"inside_the_image_data", idat + 20},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const QString path = write(QString::fromLatin1(cut.name) + ".png", good.left(cut.length));
        try {
            readPng(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ToolkitError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("файл обрезан")))
                << error.message().toStdString();
        }
    }
}

TEST_F(PngFiles, ImageDataStreamCutShortRefused) {
    // Every chunk whole and its CRC right, but the compressed rows end half way.
    const QByteArray good = goodPng();
    const int idat = good.indexOf("IDAT");
    const int length = qFromBigEndian<quint32>(good.constData() + idat - 4);
    const QByteArray data = good.mid(idat + 4, length / 2);
    // The part kept ends before the length field of the old IDAT, because chunk() writes a new
    // length and CRC to suit the shortened data.
    const QByteArray bytes = good.left(idat - 4) + pngfixtures::chunk("IDAT", data) +
                             pngfixtures::chunk("IEND", QByteArray());
    expectRefused(write("short.png", bytes));
}

TEST_F(PngFiles, HugeHeaderRefused) {
    // The 13 bytes of an IHDR are width, height, bit depth, colour type, compression, filter and
    // interlace. Here they declare 100000 x 100000 pixels of 8-bit RGB, while the image data
    // unpacks to only 100 bytes.
    QByteArray header;
    header.resize(13);
    qToBigEndian<quint32>(100000, header.data());
    qToBigEndian<quint32>(100000, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    header[10] = header[11] = header[12] = 0;
    // The signature is given with its length of 8. qCompress puts a four byte size before the zlib
    // stream, which a PNG doesn't have, so mid(4) drops it.
    const QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n", 8) +
                             pngfixtures::chunk("IHDR", header) +
                             pngfixtures::chunk("IDAT", qCompress(QByteArray(100, '\0')).mid(4)) +
                             pngfixtures::chunk("IEND", QByteArray());
    const QString path = write("huge.png", bytes);
    expectRefused(path);
    try {
        readPng(path);
    } catch (const ToolkitError& error) {
        EXPECT_TRUE(error.message().contains("100000")) << error.message().toStdString();
    }
}

// Qt holds a 16-bit picture at eight bytes a pixel: one that fitted the limit at four was once
// refused as damaged rather than as too large.
TEST_F(PngFiles, SixteenBitPictureBeyondTheLimitIsCalledTooLarge) {
    // The limit is shared by the whole process, so the guard puts it back however the test ends;
    // otherwise later tests would read under 1 MB.
    const int savedLimit = QImageReader::allocationLimit();
    const auto restore =
        qScopeGuard([savedLimit] { QImageReader::setAllocationLimit(savedLimit); });
    // 1 MB: 400 x 400 pixels take 640 KB at four bytes a pixel and 1.25 MB at eight.
    QImageReader::setAllocationLimit(1);
    const QString path =
        write("deep.png", pngfixtures::make(400, 400, pngfixtures::Rgb, 16, false,
                                            [](int, int) { return QColor(Qt::red); }));
    try {
        readPng(path);
        ADD_FAILURE() << "read " << path.toStdString();
    } catch (const ToolkitError& error) {
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        // Naming the file is not enough here: the message must also give size as the reason, not
        // damage.
        EXPECT_TRUE(error.message().contains(QStringLiteral("слишком велик")))
            << error.message().toStdString();
    }
}

TEST_F(PngFiles, EmptyTextMissingAndFolderRefused) {
    expectRefused(write("empty.png", QByteArray()));
    expectRefused(write("text.png", "this is not a picture\n"));
    expectRefused(mDir.filePath("missing.png"));
    expectRefused(mDir.path());
}

TEST_F(PngFiles, BmpNamedPngRefused) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = mDir.filePath("bmp.png");
    // The explicit format overrides the suffix, so this is a sound BMP under a PNG name and must
    // be refused by its content.
    ASSERT_TRUE(picture.save(path, "BMP"));
    expectRefused(path);
}

}  // namespace

namespace {

// Here the data is whole and the stored checksum is wrong, the reverse of BadCrcRefused. The CRC
// follows the data, so its first byte lies at the type's offset plus 4 plus the length. The
// fixture is visible because unnamed namespaces in one source file are the same namespace.
TEST_F(PngFiles, WrongChecksumOnWholeDataRefused) {
    QByteArray bytes = goodPng();
    const int idat = bytes.indexOf("IDAT");
    const int length = qFromBigEndian<quint32>(bytes.constData() + idat - 4);
    const int crcAt = idat + 4 + length;
    bytes[crcAt] = char(bytes[crcAt] ^ 0x01);
    expectRefused(write("crcfield.png", bytes));
}

}  // namespace
