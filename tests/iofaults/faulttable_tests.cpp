// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A failing disk under the studio's three writes ("qwer.bmp" on a sheet's load, "1234567890.bmp"
// on export, "qwer.txt" on "Создание объекта") and its reads: every file operation in the
// folder is failed in turn, for each error a disk gives, over an earlier file and over none.
// Each save must be refused with the file's name and the cause, the earlier file kept byte for
// byte and nothing left behind; or, only where the operation was tried again or concerned data
// the disk had confirmed already, come out whole. The save after it must succeed.
#include "activeobject/activeobjectstate.h"
#include "mapeditor/tilesheetloader.h"
#include "tests/iofaults/faultshim.h"
#include "tests/support/core/qtprinters.h"
#include "tests/support/core/scratchfolder.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <optional>

namespace {

struct Write {
    const char* name;
    QString file;  // the file written, in the folder
    // Saves it; the message of the refusal, or nothing.
    std::function<std::optional<QString>(const QString& folder)> save;
};

std::optional<QString> refusal(const std::function<void()>& save) {
    try {
        save();
    } catch (const ToolkitError& error) {
        return error.message();
    }
    return std::nullopt;
}

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7, y * 5, (x ^ y) & 255));
    return image;
}

const Write kWrites[] = {
    {"SheetCopy", "qwer.bmp",
     [](const QString& folder) { return refusal([&] { loadTileSheet(folder + "/sheet.png"); }); }},
    {"Export", "1234567890.bmp",
     [](const QString&) {
         return refusal([] {
             TBitmap render;
             render.assign(picture(300, 200));
             render.SaveToFile(QStringLiteral("1234567890.bmp"));
         });
     }},
    {"ObjectDescription", "qwer.txt",
     [](const QString&) {
         return refusal([] {
             resetActiveObjectState();
             activeObjectState().SourceFileName = QStringLiteral("/strips/strip.bmp");
             activeObjectState().StoreFrameNumber(2, 3, 1, 7);
             activeObjectState().WriteObjectDescription();
         });
     }},
};

const char* const kErrors[] = {"EIO", "ENOSPC", "EDQUOT", "EROFS"};

// The cause each error must be told by.
QString causeOf(const QString& error) {
    if (error == "EIO") return QStringLiteral("ошибка ввода-вывода на диске");
    if (error == "EROFS") return QStringLiteral("диск доступен только для чтения");
    return QStringLiteral("на диске не хватило места");
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FaultCase {
    int write;
    const char* error;
    bool earlier;
};

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << kWrites[row.write].name << " " << row.error << (row.earlier ? " over earlier" : "");
}

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
    return std::string(kWrites[info.param.write].name) + "_" + info.param.error +
           (info.param.earlier ? "_OverEarlier" : "_OverNone");
}

class WriteFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(FaultShim::preloaded()) << "the fault shim could not be preloaded";
        dir = folder.path();
        picture(48, 32).save(dir + "/sheet.png", "PNG");
    }
    ScratchFolder folder{false};
    QString dir;
};

TEST_P(WriteFaults, EachOperationFailedIsRefusedOrAbsorbedWhole) {
    const FaultCase& row = GetParam();
    const Write& write = kWrites[row.write];
    const QString target = dir + "/" + write.file;
    const QByteArray earlier = "the earlier file, which must survive";

    // The file a save without faults writes.
    ASSERT_EQ(write.save(dir), std::nullopt);
    const QByteArray whole = readAll(target);
    ASSERT_FALSE(whole.isEmpty());
    const QStringList expectedFiles = QDir(dir).entryList(QDir::Files, QDir::Name);

    int refused = 0, absorbed = 0;
    for (long nth = 1;; ++nth) {
        SCOPED_TRACE(QStringLiteral("operation %1").arg(nth).toStdString());
        QFile::remove(target);
        if (row.earlier) folder.write(write.file, earlier);
        std::optional<QString> message;
        QString kind, path;
        bool clean = false, retried = false, failed = false;
        {
            const FaultShim shim(dir, QStringLiteral("write"), nth, QString::fromLatin1(row.error));
            message = write.save(dir);
            failed = shim.failed();
            kind = shim.kind();
            path = shim.path();
            clean = shim.clean();
            retried = shim.retried();
        }
        if (!failed) {
            // Every operation has been failed once: this save met none.
            EXPECT_EQ(message, std::nullopt);
            EXPECT_EQ(readAll(target), whole);
            EXPECT_GT(nth, 3);
            break;
        }
        SCOPED_TRACE(QStringLiteral("%1 failed on %2").arg(kind, path).toStdString());
        std::printf("  %2ld %-6s %-5s %s: %s\n", nth, qPrintable(kind), clean ? "clean" : "dirty",
                    qPrintable(QFileInfo(path).fileName()),
                    message ? qPrintable(*message) : "absorbed");
        const QString folderOf = QStringLiteral("папка «%1»").arg(dir);
        if (message) {
            ++refused;
            EXPECT_TRUE(message->contains(write.file + "»")) << message->toStdString();
            EXPECT_TRUE(message->contains(causeOf(row.error))) << message->toStdString();
            if (message->contains(QStringLiteral("при внезапном отключении питания"))) {
                // Only the folder's sync comes after the rename: the new file is in place.
                EXPECT_EQ(kind, "sync");
                EXPECT_EQ(path, dir);
                EXPECT_EQ(readAll(target), whole);
            } else if (row.earlier) {
                EXPECT_EQ(readAll(target), earlier);
            } else {
                EXPECT_FALSE(QFile::exists(target));
            }
        } else {
            ++absorbed;
            // Success after a fault only where the operation was tried again, or where the
            // disk had confirmed the data before (a second sync, a close after the sync). A
            // sync of unconfirmed data is never absorbed, not even by trying it again: after
            // a failed sync the kernel may have dropped the pages, and the next one succeeds.
            const bool unconfirmedSync = kind == "sync" && !clean;
            EXPECT_FALSE(unconfirmedSync) << "a failed sync of unconfirmed data taken for a save";
            // Nor is the folder's: the author must hear that the new name may not last.
            EXPECT_FALSE(kind == "sync" && path == dir) << "a failed sync of the folder unreported";
            EXPECT_TRUE(retried || ((kind == "sync" || kind == "close") && clean))
                << kind.toStdString();
            EXPECT_EQ(readAll(target), whole);
        }
        QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QStringList allowed = expectedFiles;
        if (!QFile::exists(target)) allowed.removeAll(write.file);
        EXPECT_EQ(left, allowed);

        // The studio goes on: the next save succeeds.
        EXPECT_EQ(write.save(dir), std::nullopt);
        EXPECT_EQ(readAll(target), whole);
        if (nth > 200) {
            ADD_FAILURE() << "the operations never end";
            break;
        }
    }
    EXPECT_GT(refused, 0);
    std::printf("%s: %d refused, %d absorbed\n", caseName({GetParam(), 0}).c_str(), refused,
                absorbed);
}

std::vector<FaultCase> allCases() {
    std::vector<FaultCase> cases;
    for (int write = 0; write < 3; ++write)
        for (const char* error : kErrors)
            for (bool earlier : {true, false}) cases.push_back({write, error, earlier});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(IoFaults, WriteFaults, ::testing::ValuesIn(allCases()), caseName);

// The readers of the sheet, a strip and a start-up picture, each failed at every read of its
// file: an error naming the file and the cause, and nothing written; or, where the reader read
// again, the picture whole.
struct Read {
    const char* name;
    QString file;
    std::function<QImage(const QString& folder)> read;
};

const Read kReads[] = {
    {"Sheet", "sheet.png",
     [](const QString& folder) { return loadTileSheet(folder + "/sheet.png").copy; }},
    {"Strip", "strip.bmp",
     [](const QString& folder) { return TBitmap::readBmp(folder + "/strip.bmp"); }},
    {"StartupPicture", "images/object1.bmp",
     [](const QString&) {
         TBitmap picture;
         picture.LoadFromFile(QStringLiteral("images/object1.bmp"));
         return picture.image();
     }},
};

class ReadFaults : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(FaultShim::preloaded()) << "the fault shim could not be preloaded";
        dir = folder.path();
        picture(48, 32).save(dir + "/sheet.png", "PNG");
        picture(240, 100).save(dir + "/strip.bmp", "BMP");  // read in several parts
    }
    ScratchFolder folder{true};
    QString dir;
};

QStringList filesUnder(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

TEST_P(ReadFaults, EachReadFailedGivesTheFileAndTheCauseAndWritesNothing) {
    const Read& read = kReads[GetParam()];
    const QString path = dir + "/" + read.file;
    const QStringList files = filesUnder(dir);
    const QImage whole = read.read(dir);
    QFile::remove(dir + "/qwer.bmp");
    int refused = 0;
    for (long nth = 1;; ++nth) {
        SCOPED_TRACE(QStringLiteral("read %1").arg(nth).toStdString());
        std::optional<QString> message;
        QImage image;
        bool failed = false, retried = false, atEnd = false;
        {
            const FaultShim shim(path, QStringLiteral("read"), nth, QStringLiteral("EIO"));
            message = refusal([&] { image = read.read(dir); });
            failed = shim.failed();
            retried = shim.retried();
            atEnd = shim.clean();
        }
        if (!failed || !message) {
            // Read to its end without a fault, read again after one, or failed where every
            // byte was in hand already: the picture whole.
            EXPECT_TRUE(!failed || retried || atEnd);
            EXPECT_EQ(message, std::nullopt);
            EXPECT_EQ(image, whole);
            std::printf("  %2ld %s\n", nth,
                        !failed ? "no read left"
                        : atEnd ? "failed at the end"
                                : "read again");
            QFile::remove(dir + "/qwer.bmp");
            if (!failed) break;
            continue;
        }
        EXPECT_EQ(filesUnder(dir), files);
        ++refused;
        std::printf("  %2ld %s\n", nth, qPrintable(*message));
        EXPECT_TRUE(message->contains(read.file + "»")) << message->toStdString();
        EXPECT_TRUE(message->contains(causeOf("EIO"))) << message->toStdString();
        if (nth > 1000) {
            ADD_FAILURE() << "the reads never end";
            break;
        }
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(IoFaults, ReadFaults, ::testing::Range(0, 3),
                         [](const auto& info) { return std::string(kReads[info.param].name); });

}  // namespace
