// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing BMP files, checked against bytes built and parsed here by hand.
#include "tests/support/core/bmpfixtures.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>

namespace {

using namespace bmpfixtures;

// Canvas pixels are compared with their alpha byte, so the 0xRRGGBB values of the tables are made
// opaque first: 0x0000ff becomes 0xff0000ff.
QRgb rgb(quint32 value) {
    return 0xff000000u | value;
}

// The picture's expected height is the number of rows and its width the length of the first row,
// so a variant needs at least one row.
struct Variant {
    const char* name;
    QByteArray file;
    std::vector<std::vector<quint32>> expected;  // rows top to bottom
};

// Pixel bytes are stored blue, green, red. In the first variant 0, 0, 255 is red and 255, 0, 0 is
// blue; two pixels take 6 bytes, padded to 8. That stored row is the bottom one, so {red, blue} is
// expected last. With height -2 the same bytes read top row first. Packed indexes start at the
// high bits: 0x21, 0x00 gives 2, 1, 0, hence blue, green, red.
TEST(Bitmap, ReadsTheVariantsOfTheFormat) {
    const quint32 red = 0xff0000, blue = 0x0000ff, green = 0x00ff00, white = 0xffffff;
    const Variant variants[] = {
        // 2 x 2, bottom-up rows padded to four bytes.
        {"24-bit",
         bmp(2, 2, 24, 0, {},
             bytes({0, 0, 255, 255, 0, 0, 0, 0, /**/ 0, 255, 0, 255, 255, 255, 0, 0})),
         {{green, white}, {red, blue}}},
        {"top-down 24-bit",
         bmp(2, -2, 24, 0, {},
             bytes({0, 0, 255, 255, 0, 0, 0, 0, /**/ 0, 255, 0, 255, 255, 255, 0, 0})),
         {{red, blue}, {green, white}}},
        {"32-bit", bmp(1, 1, 32, 0, {}, bytes({255, 0, 0, 0})), {{blue}}},
        {"8-bit palette", bmp(2, 1, 8, 0, {red, green}, bytes({1, 0, 0, 0})), {{green, red}}},
        {"4-bit palette",
         bmp(3, 1, 4, 0, {red, green, blue}, bytes({0x21, 0x00, 0, 0})),
         {{blue, green, red}}},
        {"1-bit palette",
         bmp(3, 1, 1, 0, {white, red}, bytes({0b10100000, 0, 0, 0})),
         {{red, white, red}}},
        // RLE8: a run of 3 of index 1, end of line, end of bitmap.
        {"RLE8", bmp(3, 1, 8, 1, {red, green}, bytes({3, 1, 0, 0, 0, 1})), {{green, green, green}}},
    };
    for (const Variant& v : variants) {
        ScratchFolder folder(false);
        folder.write("strip.bmp", v.file);
        TBitmap bitmap;
        ASSERT_NO_THROW(bitmap.LoadFromFile(folder.filePath("strip.bmp"))) << v.name;
        // Both sizes are asserted before the loops, which index the expected rows by the bitmap's
        // own height and width.
        ASSERT_EQ(bitmap.Height(), int(v.expected.size())) << v.name;
        ASSERT_EQ(bitmap.Width(), int(v.expected[0].size())) << v.name;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                EXPECT_EQ(bitmap.Canvas().pixel(x, y), rgb(v.expected[y][x]))
                    << v.name << " at " << x << "," << y;
    }
}

TEST(Bitmap, BitfieldsVariantLoads) {
    ScratchFolder folder(false);
    QImage picture(3, 2, QImage::Format_RGB16);  // Qt writes 16-bit pictures with bit masks
    picture.fill(QColor(255, 0, 0));
    ASSERT_TRUE(picture.save(folder.filePath("masks.bmp"), "BMP"));
    TBitmap bitmap;
    ASSERT_NO_THROW(bitmap.LoadFromFile(folder.filePath("masks.bmp")));
    EXPECT_EQ(bitmap.Width(), 3);
    // The last pixel of the last row is checked. Format_RGB16 keeps red in five bits, so full red
    // is 31 there and must come back as 255, not as 248.
    EXPECT_EQ(qRed(bitmap.Canvas().pixel(2, 1)), 255);
}

// Each case starts from a well-formed file and spoils one thing. The good picture has two rows of
// 8 bytes, so cutting 5 bytes leaves the second row incomplete.
TEST(Bitmap, BrokenFilesAreRefusedAndChangeNothing) {
    const QByteArray good = bmp(2, 2, 24, 0, {}, QByteArray(16, '\x7f'));
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray absurd = good;
    // Width is stored at byte 18 and height at byte 22, both little-endian. The pixel data stays
    // 16 bytes while the header now claims 10,000,000,000 pixels.
    put32(absurd, 18, 100000);
    put32(absurd, 22, 100000);
    // The largest width and height overflowed the size check (a sanitizer build stops there).
    QByteArray largest = bmp(1, 1, 32, 0, {}, QByteArray(4, '\0'));
    put32(largest, 18, 0x7fffffff);
    put32(largest, 22, 0x7fffffff);
    const std::pair<const char*, QByteArray> broken[] = {
        {"zero bytes", QByteArray()},
        {"text named .bmp", QByteArray("this is not a picture\n")},
        {"bad header", badMagic},
        {"truncated pixels", good.left(good.size() - 5)},
        {"absurd dimensions", absurd},
        {"largest dimensions", largest},
        {"RLE8 without end mark", bmp(3, 1, 8, 1, {0xff0000, 0x00ff00}, bytes({3, 1, 0, 0}))},
        {"RLE8 running past the row", bmp(3, 1, 8, 1, {0xff0000}, bytes({9, 0, 0, 1}))},
        // Six bytes standing for 8 giga-pixels, all skipped by the end mark.
        {"RLE8 of a huge picture ended at once",
         bmp(0x10000, 0x20000, 8, 1, {0xff0000}, bytes({0, 1}))},
    };
    for (const auto& [name, file] : broken) {
        ScratchFolder folder(false);
        folder.write("broken.bmp", file);
        TBitmap bitmap;
        // No broken file has the size 4 x 3, so a load that changed the bitmap before failing
        // would show in the size checks below.
        bitmap.SetSize(4, 3);
        try {
            bitmap.LoadFromFile(folder.filePath("broken.bmp"));
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << name << " was accepted";
        } catch (const ToolkitError& error) {
            EXPECT_TRUE(error.message().contains("broken.bmp"))
                << name << ": " << error.message().toStdString();
        }
        EXPECT_EQ(bitmap.Width(), 4) << name;
        EXPECT_EQ(bitmap.Height(), 3) << name;
    }
}

// Qt reports a top-down picture's negative height as it stands, which is no valid size: such a
// picture escaped the size check (Qt called one too large damaged) and was decoded into memory
// nobody had cleared. It is checked at its absolute height.
TEST(Bitmap, TopDownPictureIsHeldToTheSizeLimitAsABottomUpOne) {
    // The limit is global to the process; the guard puts it back however the test is left, so
    // later tests read pictures under the usual one.
    const int savedLimit = QImageReader::allocationLimit();
    const auto restore =
        qScopeGuard([savedLimit] { QImageReader::setAllocationLimit(savedLimit); });
    // 1 MB: a 1-bit 1024 x 300 picture is 38 KB on disk and 1.2 MB at four bytes a pixel.
    QImageReader::setAllocationLimit(1);
    // A row of 1024 one-bit pixels takes 128 bytes, already a multiple of four, so both heights
    // need the same 128 * 300 bytes and differ only in the header's sign.
    for (const int height : {300, -300}) {
        ScratchFolder folder(false);
        folder.write("wide.bmp",
                     bmp(1024, height, 1, 0, {0, 0xffffff}, QByteArray(128 * 300, 'U')));
        try {
            const QImage image = TBitmap::readBmp(folder.filePath("wide.bmp"));
            ADD_FAILURE() << "height " << height << " read as " << image.width() << "x"
                          << image.height();
        } catch (const ToolkitError& error) {
            // The whole text is compared: for -300 too the message must give the height as 300,
            // and the reason must be the size, not damage.
            EXPECT_EQ(error.message(), QStringLiteral("Файл «%1» не является рисунком BMP: рисунок "
                                                      "слишком велик (1024 × 300).")
                                           .arg(folder.filePath("wide.bmp")))
                << "height " << height;
        }
    }
}

TEST(Bitmap, MissingFileIsNamedInTheError) {
    ScratchFolder folder(false);
    try {
        TBitmap().LoadFromFile("images/nothing.bmp");
        FAIL();
    } catch (const ToolkitError& error) {
        // The relative path must appear in the message as the caller gave it.
        EXPECT_TRUE(error.message().contains("images/nothing.bmp"));
        EXPECT_TRUE(error.message().contains("не найден"));
    }
}

// Draws a known picture, saves it and decodes the bytes here without the class's own reader, so a
// mistake shared by writer and reader cannot cancel out.
TEST(Bitmap, SavedFileReadsBackByHand) {
    ScratchFolder folder(false);
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    // Brush and pen get the same colour, so the rectangle's outline and inside look alike.
    bitmap.Canvas().setBrushColor(qRgb(255, 245, 255));
    bitmap.Canvas().setPenColor(qRgb(255, 245, 255));
    bitmap.Canvas().Rectangle(0, 0, 3, 2);
    bitmap.Canvas().setPenColor(qRgb(10, 20, 30));
    bitmap.Canvas().MoveTo(0, 1);
    bitmap.Canvas().LineTo(2, 1);
    bitmap.SaveToFile(folder.filePath("out.bmp"));

    QFile file(folder.filePath("out.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The header fields below are read at fixed offsets, which needs at least this many bytes.
    ASSERT_GE(data.size(), 54);
    EXPECT_EQ(data.left(2), "BM");
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    const auto s32 = [&](int at) { return qFromLittleEndian<qint32>(data.constData() + at); };
    const int offset = int(u32(10));
    ASSERT_EQ(s32(18), 3);
    // Either row order is accepted; the sign is used below to find a row.
    const int height = s32(22);
    ASSERT_EQ(std::abs(height), 2);
    const int bits = qFromLittleEndian<quint16>(data.constData() + 28);
    ASSERT_TRUE(bits == 24 || bits == 32);
    // Rows are padded to four bytes: at 24 bits (72 + 31) / 32 is 3, so 12 bytes for 9 of pixels;
    // at 32 bits it is 12 as well.
    const int stride = ((3 * bits + 31) / 32) * 4;
    auto pixel = [&](int x, int y) {
        // With a positive height the bottom row comes first, so y = 1 is stored row 0.
        const int row = height > 0 ? 1 - y : y;
        const auto* p =
            reinterpret_cast<const uchar*>(data.constData() + offset + row * stride + x * bits / 8);
        return qRgb(p[2], p[1], p[0]);
    };
    EXPECT_EQ(pixel(0, 0), qRgb(255, 245, 255));
    EXPECT_EQ(pixel(2, 0), qRgb(255, 245, 255));
    EXPECT_EQ(pixel(0, 1), qRgb(10, 20, 30));
    EXPECT_EQ(pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(pixel(2, 1), qRgb(255, 245, 255));  // the line's end point is not drawn
}

TEST(Bitmap, FailedSaveKeepsTheEarlierFile) {
    ScratchFolder folder(false);
    folder.write("keep/out.bmp", "earlier");
    TBitmap bitmap;
    // Two ways to fail: the target is itself a folder, and the target's folder does not exist.
    bitmap.SetSize(2, 2);
    // A folder in the way of the file: the write cannot happen.
    EXPECT_THROW(bitmap.SaveToFile(folder.filePath("keep")), ToolkitError);
    EXPECT_THROW(bitmap.SaveToFile(folder.filePath("gone/out.bmp")), ToolkitError);
    QFile file(folder.filePath("keep/out.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
}

TEST(Bitmap, ShortWriteOnAFullDiskKeepsTheEarlierFile) {
    ScratchFolder folder(false);
    folder.write("out.bmp", "earlier");
    TBitmap bitmap;
    bitmap.SetSize(64, 64);
    {
        // Even at 24 bits the picture needs 64 * 192 = 12288 bytes of pixels, so the write breaks
        // off partway. The block ends the limit before the file is checked.
        FileSizeLimit limit(1000);
        EXPECT_THROW(bitmap.SaveToFile(folder.filePath("out.bmp")), ToolkitError);
    }
    QFile file(folder.filePath("out.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    // A partly written temporary file left behind would show up in this listing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"out.bmp"});
}

TEST(Bitmap, EmptyPictureSavesAsZeroByZero) {
    ScratchFolder folder(false);
    TBitmap empty;
    empty.SaveToFile(folder.filePath("empty.bmp"));
    QFile file(folder.filePath("empty.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The two BMP headers, 14 and 40 bytes, with neither palette nor pixels after them.
    ASSERT_EQ(data.size(), 54);
    EXPECT_EQ(qFromLittleEndian<qint32>(data.constData() + 18), 0);
}

}  // namespace
