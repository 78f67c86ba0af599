// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a tile sheet that cannot be read, or whose copy "qwer.bmp" cannot be written: the
// message names the file or folder and tells the cause in Russian; nothing is kept.
#include "mapeditor/tilesheetloader.h"
#include "tests/support/core/errortext.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>

namespace {

// Plays one failing load for each row of a table: prepare creates the cause in a scratch folder,
// the test loads the sheet, and the message of the caught ToolkitError is compared with the row's
// text once the real folder has replaced "{dir}". The rows hold only data and setup, so a new
// cause needs a new row and no new test body. Rights taken away by a row are given back in
// TearDown, before the folder member is destroyed.
struct SheetCase {
    const char* name;
    // Makes the cause under the scratch folder and returns the sheet's path.
    std::function<QString(const QString& dir)> prepare;
    QString expected;  // "{dir}" stands for the scratch folder
    // Set for rows whose cause is a missing right; they are skipped when the process can write
    // regardless of permissions.
    bool needsPermissions = false;
    // Runs the load under a file size limit, which stands in for a disk without space.
    bool fullDisk = false;
};

// Creates the parent folders first, because QImage::save does not, and returns the path so that a
// row can hand it straight on.
QString writeSheet(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QImage sheet(64, 32, QImage::Format_RGB32);
    sheet.fill(qRgb(10, 20, 30));
    EXPECT_TRUE(sheet.save(path, "PNG"));
    return path;
}

class TileSheetFailure : public ::testing::TestWithParam<SheetCase> {
protected:
    // Restores the owner's rights on everything under the folder; a directory left without write
    // permission would keep its contents from being deleted.
    void TearDown() override {
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ScratchFolder folder{false};
};

TEST_P(TileSheetFailure, BoxNamesTheFileAndTellsTheCauseInRussian) {
    const SheetCase& row = GetParam();
    const QString dir = folder.path();
    if (row.needsPermissions && !errortext::permissionsStopWrites(dir))
        GTEST_SKIP() << "running with root rights: file permissions do not stop this process";
    const QString sheet = row.prepare(dir);
    const QString copy = QFileInfo(sheet).path() + "/qwer.bmp";
    // Noted after prepare and before the load. A folder of that name does not count as a file, so
    // CopyOverAFolder still goes through the check that no copy is left.
    const bool copyWasThere = QFileInfo(copy).isFile();
    QString message;
    try {
        if (row.fullDisk) {
            // The limit starts after prepare, so the PNG is written whole and only the copy can
            // run into it.
            FileSizeLimit limit(1000);
            loadTileSheet(sheet);
        } else {
            loadTileSheet(sheet);
        }
        ADD_FAILURE() << "the load succeeded";
    } catch (const ToolkitError& error) {
        message = error.message();
    }
    // replace edits the string in place, so it works on a copy of the constant row.
    EXPECT_EQ(message, QString(row.expected).replace("{dir}", dir));
    EXPECT_TRUE(errortext::isRussian(message)) << message.toStdString();
    if (!copyWasThere) {
        EXPECT_FALSE(QFileInfo(copy).isFile());
    }
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    MapEditor, TileSheetFailure,
    ::testing::Values(
        SheetCase{"MissingSheet",
                  [](const QString& dir) {
                      // The folder exists, so the message blames the file alone, unlike the next
                      // row.
                      QDir().mkpath(dir + "/sheets");
                      return dir + "/sheets/tiles.png";
                  },
                  "Не удаётся открыть файл «{dir}/sheets/tiles.png»: файл не найден."},
        SheetCase{"SheetInMissingFolder",
                  [](const QString& dir) { return dir + "/gone/tiles.png"; },
                  "Не удаётся открыть файл «{dir}/gone/tiles.png»: файл не найден (папка "
                  "«{dir}/gone» не существует)."},
        SheetCase{"UnreadableSheet",
                  [](const QString& dir) {
                      const QString path = writeSheet(dir + "/tiles.png");
                      // The file can be found but not opened for reading.
                      QFile::setPermissions(path, QFile::WriteOwner);
                      return path;
                  },
                  "Не удаётся открыть файл «{dir}/tiles.png»: нет прав на чтение файла.", true},
        SheetCase{"DamagedSheet",
                  [](const QString& dir) {
                      QFile file(dir + "/tiles.png");
                      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                      file.write("not a picture at all");
                      return dir + "/tiles.png";
                  },
                  "Файл «{dir}/tiles.png» не является рисунком PNG: неверная подпись файла."},
        SheetCase{"CopyIntoReadOnlyFolder",
                  [](const QString& dir) {
                      const QString path = writeSheet(dir + "/shut/tiles.png");
                      // Reading and entering the folder stay allowed, so the sheet still loads and
                      // the failure comes from creating the copy. The sheet has to be written
                      // before this line.
                      QFile::setPermissions(dir + "/shut", QFile::ReadOwner | QFile::ExeOwner);
                      return path;
                  },
                  "Не удаётся создать файл «{dir}/shut/qwer.bmp»: нет прав на запись в папку "
                  "«{dir}/shut».",
                  true},
        SheetCase{"CopyOverAFolder",
                  [](const QString& dir) {
                      // The inner folder keeps qwer.bmp from being an empty directory that a plain
                      // removal could clear away.
                      QDir().mkpath(dir + "/qwer.bmp/inside");
                      return writeSheet(dir + "/tiles.png");
                  },
                  "Не удаётся создать файл «{dir}/qwer.bmp»: на месте файла уже есть папка с тем "
                  "же именем."},
        SheetCase{
            "CopyOnFullDisk", [](const QString& dir) { return writeSheet(dir + "/tiles.png"); },
            "Не удаётся записать файл «{dir}/qwer.bmp»: на диске не хватило места.", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
