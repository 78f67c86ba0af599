// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio's picture readers against an independent decoder: every picture of the table
// make_pictures.py writes (PNG through pypng, BMP from a known picture, checked by PIL) must
// read to the same pixels. PNG files go the author's way, through the tile sheet loader, and
// both the sheet and its copy "qwer.bmp" are compared. Damaged BMP files, made byte by byte as
// the fuzz seeds are, must be refused with the reason the author is shown.
#include "mapeditor/tilesheetloader.h"
#include "tests/support/core/bmpfixtures.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>
#include <memory>

namespace {

struct Picture {
    QString file;
    int width = 0;
    int height = 0;
    int tolerance = 0;
    QByteArray rgb;  // three bytes a pixel, rows top down
};

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sFolder = std::make_unique<QTemporaryDir>();
        QProcess maker;
        maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        maker.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(PELMORA_SOURCE_DIR "/tests/pictures/make_pictures.py"),
                     sFolder->path()});
        if (!maker.waitForFinished(120000) || maker.exitStatus() != QProcess::NormalExit ||
            maker.exitCode() != 0)
            sFolder.reset();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // The pictures of the table whose file name ends with the suffix.
    static QList<Picture> table(const QString& suffix) {
        QList<Picture> pictures;
        QFile list(sFolder->filePath(QStringLiteral("pictures.txt")));
        if (!list.open(QIODevice::ReadOnly)) return pictures;
        QTextStream in(&list);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char(' '));
            if (fields.size() != 4 || !fields[0].endsWith(suffix)) continue;
            QFile rgb(sFolder->filePath(fields[0] + QStringLiteral(".rgb")));
            if (!rgb.open(QIODevice::ReadOnly)) continue;
            pictures.append({sFolder->filePath(fields[0]), fields[1].toInt(), fields[2].toInt(),
                             fields[3].toInt(), rgb.readAll()});
        }
        return pictures;
    }

    static std::unique_ptr<QTemporaryDir> sFolder;
};

std::unique_ptr<QTemporaryDir> Pictures::sFolder;

// Every pixel within the tolerance in each channel; otherwise the count of pixels that differ
// and the first of them.
::testing::AssertionResult samePixels(const QImage& image, const Picture& expected) {
    if (image.size() != QSize(expected.width, expected.height))
        return ::testing::AssertionFailure()
               << "size " << image.width() << "x" << image.height() << ", expected "
               << expected.width << "x" << expected.height;
    if (expected.rgb.size() != qsizetype(expected.width) * expected.height * 3)
        return ::testing::AssertionFailure() << "the expected pixels are cut short";
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const QRgb got = rgb.pixel(x, y);
            const char* want = expected.rgb.constData() + (qsizetype(y) * expected.width + x) * 3;
            const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(channels[c] - int(uchar(want[c]))) <= expected.tolerance;
            if (same) continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2) is #%3, expected #%4%5%6")
                            .arg(x)
                            .arg(y)
                            .arg(got & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(uchar(want[0]), 2, 16, QLatin1Char('0'))
                            .arg(uchar(want[1]), 2, 16, QLatin1Char('0'))
                            .arg(uchar(want[2]), 2, 16, QLatin1Char('0'));
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of " << expected.width * expected.height
                                         << " pixels differ; first " << first.toStdString();
}

TEST_F(Pictures, EveryPngSheetAndItsCopyHaveThePixelsPypngReads) {
    ASSERT_TRUE(sFolder) << "make_pictures.py failed";
    const QList<Picture> pictures = table(QStringLiteral(".png"));
    ASSERT_GE(pictures.size(), 50);
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(QFileInfo(picture.file).fileName().toStdString());
        // Each sheet in a folder of its own, where its copy lands.
        QTemporaryDir folder;
        const QString sheet = folder.filePath(QStringLiteral("sheet.png"));
        ASSERT_TRUE(QFile::copy(picture.file, sheet));
        try {
            const LoadedTileSheet loaded = loadTileSheet(sheet);
            EXPECT_TRUE(samePixels(loaded.sheet, picture)) << "the sheet";
            EXPECT_TRUE(samePixels(loaded.copy, picture)) << "qwer.bmp";
        } catch (const ToolkitError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

TEST_F(Pictures, EveryBmpHasThePixelsItWasWrittenFrom) {
    ASSERT_TRUE(sFolder) << "make_pictures.py failed";
    const QList<Picture> pictures = table(QStringLiteral(".bmp"));
    ASSERT_GE(pictures.size(), 20);
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(QFileInfo(picture.file).fileName().toStdString());
        try {
            EXPECT_TRUE(samePixels(TBitmap::readBmp(picture.file), picture));
        } catch (const ToolkitError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

// Files whose pixel data is shorter than the picture once the palette is read: no row of such a
// picture may come out black, or from memory the file never filled (valgrind watches the
// top-down one in the memcheck run).
TEST(DamagedBmp, IsRefusedWithTheReason) {
    using bmpfixtures::ShortRows;
    const QString cut = QStringLiteral("данные рисунка обрезаны");
    const QString rleCut = QStringLiteral("сжатые данные рисунка повреждены или обрезаны");
    const struct {
        const char* name;
        QByteArray file;
        QString reason;
    } damaged[] = {
        {"offset-in-palette.bmp", bmpfixtures::offsetInPaletteBmp(ShortRows::BottomUp), cut},
        {"offset-in-palette-topdown.bmp", bmpfixtures::offsetInPaletteBmp(ShortRows::TopDown), cut},
        {"rle8-offset-in-palette.bmp", bmpfixtures::offsetInPaletteBmp(ShortRows::Rle8), rleCut},
    };
    QTemporaryDir folder;
    for (const auto& [name, file, reason] : damaged) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QLatin1String(name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        try {
            const QImage image = TBitmap::readBmp(path);
            ADD_FAILURE() << "read as a picture of " << image.width() << "x" << image.height();
        } catch (const ToolkitError& error) {
            EXPECT_EQ(error.message().toStdString(),
                      QStringLiteral("Файл «%1» не является рисунком BMP: %2.")
                          .arg(path, reason)
                          .toStdString());
        }
    }
}

}  // namespace
