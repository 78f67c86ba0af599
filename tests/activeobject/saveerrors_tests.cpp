// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Создание объекта" when "qwer.txt" cannot be written into the current directory: one error
// box that names the file or folder and tells the cause in Russian; the dialog stays open and
// an earlier file stays as it was. Pressed in the real dialog.
#include "activeobject/activeobjectstate.h"
#include "activeobject/tfmcreateactive.h"
#include "tests/activeobject/objectfile.h"
#include "tests/support/core/errortext.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "ui_tfmcreateactive.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>

namespace {

// Presses the save button of the real dialog while the current directory is in a state that stops
// "qwer.txt" from being written, then checks the message, the open dialog and the earlier file. A
// SaveCase row carries a function that builds the cause, the message expected and two flags that
// steer how the press is run. The fixture shows the dialog and moves the process into a new "work"
// folder; the test then prepares the cause, reads the earlier bytes and clicks. TearDown gives
// permissions back while the scratch folder still exists.
struct SaveCase {
    const char* name;
    // Makes the cause in the current directory, which is inside the scratch folder.
    std::function<void(const QString& here)> prepare;
    QString expected;  // "{here}" stands for the real path of the current directory
    bool needsPermissions = false;
    bool fullDisk = false;
};

class SaveFailure : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override {
        resetActiveObjectState();
        // The author works in a folder of the scratch folder's own.
        app.CreateForm(fmCreateActive);
        fmCreateActive->show();
        // Symbolic links are resolved because "{here}" has to match the real path of the current
        // directory exactly. canonicalFilePath is empty for a path that does not exist, so "/work"
        // is added afterwards, to the folder that is already there.
        here = QFileInfo(folder.path()).canonicalFilePath() + "/work";
        QDir().mkpath(here);
        QDir::setCurrent(here);
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the folder is writable again when the scratch
        // folder goes. Where a row has removed the path, setPermissions just returns false, which
        // is ignored.
        QFile::setPermissions(here, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(here + "/qwer.txt", QFile::ReadOwner | QFile::WriteOwner);
    }

    ErrorRecorder errors;
    ScratchFolder folder;
    TApplication app;
    QString here;
};

TEST_P(SaveFailure, OneBoxNamesTheFileAndTellsTheCauseInRussian) {
    const SaveCase& row = GetParam();
    // Decided row by row: with root rights only the causes built from permissions vanish, and the
    // other rows still run.
    if (row.needsPermissions && !errortext::permissionsStopWrites(folder.path()))
        GTEST_SKIP() << "running with root rights: file permissions do not stop this process";
    row.prepare(here);
    // Read after prepare, since some rows create the earlier file there. With no file, or a folder
    // in its place, both reads give "<missing>" and the last comparison still holds.
    const QByteArray earlier = readFile(here + "/qwer.txt");
    if (row.fullDisk) {
        // The limit is scoped to the click, so it is gone before the file is read back.
        FileSizeLimit limit(64);
        QTest::mouseClick(fmCreateActive->ui->SpeedButton1, Qt::LeftButton);
    } else {
        QTest::mouseClick(fmCreateActive->ui->SpeedButton1, Qt::LeftButton);
    }
    ASSERT_EQ(errors.messages().size(), 1) << errors.messages().join("\n").toStdString();
    const QString message = errors.messages().first();
    EXPECT_EQ(message, QString(row.expected).replace("{here}", here));
    EXPECT_TRUE(errortext::isRussian(message)) << message.toStdString();
    EXPECT_TRUE(fmCreateActive->isVisible());
    EXPECT_EQ(readFile(here + "/qwer.txt"), earlier);
}

INSTANTIATE_TEST_SUITE_P(
    ActiveObject, SaveFailure,
    ::testing::Values(
        SaveCase{"CurrentFolderRemoved",
                 [](const QString& here) { QDir(here).removeRecursively(); },
                 "Не удалось создать файл «{here}/qwer.txt»: папка «{here}» не существует."},
        SaveCase{"CurrentFolderReadOnly",
                 [](const QString& here) {
                     // Without the write right no entry can be added to the folder; the execute
                     // right stays so that paths through it still resolve.
                     QFile::setPermissions(here, QFile::ReadOwner | QFile::ExeOwner);
                 },
                 "Не удалось создать файл «{here}/qwer.txt»: нет прав на запись в папку "
                 "«{here}».",
                 true},
        SaveCase{"EarlierFileProtected",
                 [](const QString& here) {
                     QFile file(here + "/qwer.txt");
                     EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                     file.write("earlier");
                     // Closing flushes the bytes before the file turns read-only.
                     file.close();
                     QFile::setPermissions(here + "/qwer.txt", QFile::ReadOwner);
                 },
                 "Не удалось создать файл «{here}/qwer.txt»: файл защищён от записи.", true},
        SaveCase{"FolderInTheWay",
                 [](const QString& here) { QDir(here).mkpath("qwer.txt/inside"); },
                 "Не удалось создать файл «{here}/qwer.txt»: на месте файла уже есть папка с тем "
                 "же именем."},
        SaveCase{"FullDisk",
                 [](const QString& here) {
                     QFile file(here + "/qwer.txt");
                     EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                     // The file object ends with this function, which closes and flushes it before
                     // the click.
                     file.write("earlier");
                 },
                 "Не удалось записать файл «{here}/qwer.txt»: на диске не хватило места; прежний "
                 "файл не тронут.",
                 false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
