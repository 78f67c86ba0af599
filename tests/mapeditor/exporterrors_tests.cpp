// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "сгенерировать код" when "1234567890.bmp" cannot be written into the current directory: one
// error box that names the file or folder and tells the cause in Russian, pressed in the real
// window.
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tfmnewfon.h"
#include "tests/support/core/errortext.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "toolkit/widgets/tapplication.h"
#include "ui_tfmnewfon.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>

namespace {

struct ExportCase {
    const char* name;
    // Makes the cause in the current directory, which is inside the scratch folder.
    std::function<void(const QString& here)> prepare;
    QString expected;  // "{here}" stands for the real path of the current directory
    bool needsPermissions = false;
    bool fullDisk = false;
};

class ExportFailure : public ::testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override {
        resetMapEditorState();
        here = QFileInfo(folder.path()).canonicalFilePath() + "/work";
        QDir().mkpath(here);
        QDir::setCurrent(here);
    }
    void TearDown() override {
        QFile::setPermissions(here, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ScratchFolder folder{false};
    ErrorRecorder errors;
    TApplication app;
    QString here;
};

TEST_P(ExportFailure, OneBoxNamesTheFileAndTellsTheCauseInRussian) {
    const ExportCase& row = GetParam();
    if (row.needsPermissions && !errortext::permissionsStopWrites(folder.path()))
        GTEST_SKIP() << "running with root rights: file permissions do not stop this process";
    TfmNewFon* form = app.CreateForm(fmNewFon);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    row.prepare(here);
    if (row.fullDisk) {
        FileSizeLimit limit(1000);
        QTest::mouseClick(form->ui->BitBtn6, Qt::LeftButton);
    } else {
        QTest::mouseClick(form->ui->BitBtn6, Qt::LeftButton);
    }
    ASSERT_EQ(errors.messages().size(), 1);
    const QString message = errors.messages().first();
    EXPECT_EQ(message, QString(row.expected).replace("{here}", here));
    EXPECT_TRUE(errortext::isRussian(message)) << message.toStdString();
    // The render has happened all the same.
    EXPECT_EQ(form->ui->Image3->picture().size(), QSize(177, 153));
}

INSTANTIATE_TEST_SUITE_P(
    MapEditor, ExportFailure,
    ::testing::Values(
        ExportCase{"CurrentFolderRemoved",
                   [](const QString& here) { QDir(here).removeRecursively(); },
                   "Не удаётся создать файл «1234567890.bmp»: папка «{here}» не существует."},
        ExportCase{"CurrentFolderReadOnly",
                   [](const QString& here) {
                       QFile::setPermissions(here, QFile::ReadOwner | QFile::ExeOwner);
                   },
                   "Не удаётся создать файл «1234567890.bmp»: нет прав на запись в папку "
                   "«{here}».",
                   true},
        ExportCase{"FolderInTheWay",
                   [](const QString& here) { QDir(here).mkpath("1234567890.bmp/inside"); },
                   "Не удаётся создать файл «1234567890.bmp»: на месте файла уже есть папка с "
                   "тем же именем."},
        ExportCase{"FullDisk", [](const QString&) {},
                   "Не удаётся записать файл «1234567890.bmp»: на диске не хватило места.", false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
