// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every reader and writer of the toolkit tells why a file failed, in Russian, naming the file or
// the folder at fault. Each cause is produced for real in a scratch folder.
#include "tests/support/core/errortext.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/tdirectorylistbox.h"
#include "toolkit/widgets/timage.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Provokes real file failures and compares the whole message with the expected one. Each table row
// has a function that builds the cause in the scratch folder and returns the name to use; act()
// then performs the row's action and turns the thrown ToolkitError into its text. The test fills
// the real paths into the expected text before comparing. TearDown then restores permissions and
// the current folder, which is state of the whole process.
enum class Action { ReadBmp, LoadPicture, WriteBmp, OpenFolder };

// One failure and its message. The cause is a function, not a ready path, because rows are built
// when tests are registered, before the fixture's scratch folder exists.
struct CauseCase {
    const char* name;
    Action action;
    // Makes the cause in the scratch folder (its path is given) and returns the name to use.
    std::function<QString(const QString& dir)> prepare;
    // The whole message; "{dir}" stands for the scratch folder, "{real}" for its real path.
    QString expected;
    // Set where the cause is a removed permission; the row is skipped if the process can write
    // regardless, as root can.
    bool needsPermissions = false;
    bool fullDisk = false;
};

void makeFolder(const QString& path) {
    QDir().mkpath(path);
}

// Parent folders come first, since opening a file for writing does not create them. The file
// closes when the function returns, so its bytes are out before the action runs. A failed ASSERT
// leaves just this helper, not the test.
void writeFile(const QString& path, const QByteArray& bytes) {
    makeFolder(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Uses the toolkit's own writer to get a valid picture, so a read fails by the prepared cause and
// not by bad contents.
QByteArray smallBmp() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.SaveToDevice(&buffer);
    return bytes;
}

// A folder made current and then removed, as another program would.
QString removedCurrentFolder(const QString& dir) {
    const QString gone = dir + "/here";
    makeFolder(gone);
    QDir::setCurrent(gone);
    // Removed while still current: the process is left in a folder that no longer exists, and
    // relative names have nothing to resolve against until TearDown picks a new one.
    QDir(gone).removeRecursively();
    return gone;
}

// Replaces the whole set of permissions instead of adding to it: passing WriteOwner alone takes
// reading away.
void chmod(const QString& path, QFile::Permissions permissions) {
    QFile::setPermissions(path, permissions);
}

// A folder with these can be listed and entered, but nothing can be created in it, so the failure
// is about writing, not entry.
const QFile::Permissions kReadAndEnter = QFile::ReadOwner | QFile::ExeOwner;

class FileErrorCause : public ::testing::TestWithParam<CauseCase> {
protected:
    void TearDown() override {
        // Give every folder and file back its permissions so the scratch folder can go.
        QDir::setCurrent(folder.path());
        // The iterator does not return its own starting folder, so that one is handled apart, and
        // first, because the walk must be able to read it.
        chmod(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            chmod(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // Destroyed after TearDown has run, so the permissions are back by then.
    ScratchFolder folder{false};
};

// Returns the error's message, or an empty string if nothing was thrown, so an action that
// succeeds against expectation fails the comparison. Exceptions other than ToolkitError pass
// through and fail the test.
QString act(Action action, const QString& name, bool fullDisk) {
    try {
        switch (action) {
            case Action::ReadBmp:
                TBitmap::readBmp(name);
                break;
            case Action::LoadPicture: {
                TImage image;
                image.LoadPicture(name);
                break;
            }
            case Action::WriteBmp: {
                TBitmap bitmap;
                bitmap.SetSize(64, 64);
                if (fullDisk) {
                    // Plays the full disk. The limit object lives for this block alone, and the
                    // picture is 64 by 64 so that its file outgrows the limit.
                    FileSizeLimit limit(1000);
                    bitmap.SaveToFile(name);
                } else {
                    bitmap.SaveToFile(name);
                }
                break;
            }
            case Action::OpenFolder: {
                TDirectoryListBox list;
                list.OpenFolder(name);
                break;
            }
        }
    } catch (const ToolkitError& error) {
        return error.message();
    }
    return {};
}

TEST_P(FileErrorCause, BoxNamesTheFileAndTellsTheCauseInRussian) {
    const CauseCase& row = GetParam();
    const QString dir = folder.path();
    // Asked before prepare(), so that a skipped row never runs its setup.
    if (row.needsPermissions && !errortext::permissionsStopWrites(dir))
        GTEST_SKIP() << "running with root rights: file permissions do not stop this process";
    const QString name = row.prepare(dir);
    const QString message = act(row.action, name, row.fullDisk);
    QString expected = row.expected;
    // The working directory is reported with symbolic links resolved, so rows that lose it expect
    // the canonical path. canonicalFilePath() is empty for a missing path, but the rows remove a
    // subfolder and never dir itself.
    expected.replace("{dir}", dir).replace("{real}", QFileInfo(dir).canonicalFilePath());
    EXPECT_EQ(message, expected);
    EXPECT_TRUE(errortext::isRussian(message)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Toolkit, FileErrorCause,
    ::testing::Values(
        CauseCase{"ReadMissingFile", Action::ReadBmp,
                  [](const QString& dir) {
                      // The folder exists, so the message blames the file alone; the next row,
                      // with the folder missing too, names it in brackets.
                      makeFolder(dir + "/pics");
                      return dir + "/pics/none.bmp";
                  },
                  "Не удаётся открыть файл «{dir}/pics/none.bmp»: файл не найден."},
        CauseCase{"ReadMissingFolder", Action::ReadBmp,
                  [](const QString& dir) { return dir + "/gone/deeper/none.bmp"; },
                  "Не удаётся открыть файл «{dir}/gone/deeper/none.bmp»: файл не найден (папка "
                  "«{dir}/gone/deeper» не существует)."},
        CauseCase{"ReadInRemovedCurrentFolder", Action::ReadBmp,
                  [](const QString& dir) {
                      // The file really exists at first and goes with its folder. Its name is
                      // relative, so the message repeats it as given but shows the missing folder
                      // by full path.
                      writeFile(dir + "/here/images/a.bmp", smallBmp());
                      removedCurrentFolder(dir);
                      return QString("images/a.bmp");
                  },
                  "Не удаётся открыть файл «images/a.bmp»: файл не найден (папка "
                  "«{real}/here/images» не существует)."},
        CauseCase{"ReadAFolder", Action::ReadBmp,
                  [](const QString& dir) {
                      makeFolder(dir + "/folder.bmp");
                      return dir + "/folder.bmp";
                  },
                  "Не удаётся открыть файл «{dir}/folder.bmp»: это папка, а не файл."},
        CauseCase{"ReadThroughAFile", Action::ReadBmp,
                  [](const QString& dir) {
                      writeFile(dir + "/plain", "text");
                      return dir + "/plain/a.bmp";
                  },
                  "Не удаётся открыть файл «{dir}/plain/a.bmp»: «{dir}/plain» — это файл, а не "
                  "папка."},
        CauseCase{"ReadWithoutPermission", Action::ReadBmp,
                  [](const QString& dir) {
                      writeFile(dir + "/locked.bmp", smallBmp());
                      chmod(dir + "/locked.bmp", QFile::WriteOwner);
                      return dir + "/locked.bmp";
                  },
                  "Не удаётся открыть файл «{dir}/locked.bmp»: нет прав на чтение файла.", true},
        CauseCase{"ReadInClosedFolder", Action::ReadBmp,
                  [](const QString& dir) {
                      writeFile(dir + "/closed/a.bmp", smallBmp());
                      // Without the execute permission a folder cannot be entered, so the picture
                      // is out of reach although its own permissions allow reading. It has to be
                      // written before the folder is closed.
                      chmod(dir + "/closed", QFile::ReadOwner | QFile::WriteOwner);
                      return dir + "/closed/a.bmp";
                  },
                  "Не удаётся открыть файл «{dir}/closed/a.bmp»: нет прав на вход в папку "
                  "«{dir}/closed».",
                  true},
        CauseCase{"ReadDamagedPicture", Action::ReadBmp,
                  [](const QString& dir) {
                      writeFile(dir + "/text.bmp", "not a picture at all");
                      return dir + "/text.bmp";
                  },
                  "Файл «{dir}/text.bmp» не является рисунком BMP: неверный заголовок."},
        CauseCase{"LoadMissingPicture", Action::LoadPicture,
                  [](const QString& dir) { return dir + "/gone/sheet.png"; },
                  "Не удаётся открыть файл «{dir}/gone/sheet.png»: файл не найден (папка "
                  "«{dir}/gone» не существует)."},
        CauseCase{"LoadUnreadablePicture", Action::LoadPicture,
                  [](const QString& dir) {
                      writeFile(dir + "/locked.png", "whatever");
                      chmod(dir + "/locked.png", QFile::WriteOwner);
                      return dir + "/locked.png";
                  },
                  "Не удаётся открыть файл «{dir}/locked.png»: нет прав на чтение файла.", true},
        CauseCase{"LoadDamagedPicture", Action::LoadPicture,
                  [](const QString& dir) {
                      // Starts with the correct PNG signature, so the message blames the data
                      // after it, unlike the BMP row above, whose header is wrong.
                      writeFile(dir + "/bad.png", "\x89PNG\r\n\x1a\n but nothing after");
                      return dir + "/bad.png";
                  },
                  "Файл «{dir}/bad.png» не является рисунком PNG: данные рисунка повреждены."},
        CauseCase{"WriteIntoMissingFolder", Action::WriteBmp,
                  [](const QString& dir) { return dir + "/gone/out.bmp"; },
                  "Не удаётся создать файл «{dir}/gone/out.bmp»: папка «{dir}/gone» не "
                  "существует."},
        CauseCase{"WriteIntoRemovedCurrentFolder", Action::WriteBmp,
                  [](const QString& dir) {
                      removedCurrentFolder(dir);
                      return QString("1234567890.bmp");
                  },
                  "Не удаётся создать файл «1234567890.bmp»: папка «{real}/here» не существует."},
        CauseCase{"WriteIntoReadOnlyFolder", Action::WriteBmp,
                  [](const QString& dir) {
                      makeFolder(dir + "/shut");
                      chmod(dir + "/shut", kReadAndEnter);
                      return dir + "/shut/out.bmp";
                  },
                  "Не удаётся создать файл «{dir}/shut/out.bmp»: нет прав на запись в папку "
                  "«{dir}/shut».",
                  true},
        CauseCase{"WriteOverProtectedFile", Action::WriteBmp,
                  [](const QString& dir) {
                      writeFile(dir + "/kept.bmp", "earlier");
                      // The folder stays writable, so the refusal comes from the file's own
                      // missing write permission.
                      chmod(dir + "/kept.bmp", QFile::ReadOwner);
                      return dir + "/kept.bmp";
                  },
                  "Не удаётся создать файл «{dir}/kept.bmp»: файл защищён от записи.", true},
        CauseCase{"WriteOverAFolder", Action::WriteBmp,
                  [](const QString& dir) {
                      // Makes two levels, so the folder in the way is not empty.
                      makeFolder(dir + "/qwer.bmp/inside");
                      return dir + "/qwer.bmp";
                  },
                  "Не удаётся создать файл «{dir}/qwer.bmp»: на месте файла уже есть папка с тем "
                  "же именем."},
        CauseCase{"WriteOnFullDisk", Action::WriteBmp,
                  [](const QString& dir) { return dir + "/out.bmp"; },
                  "Не удаётся записать файл «{dir}/out.bmp»: на диске не хватило места.", false,
                  true},
        CauseCase{"OpenMissingFolder", Action::OpenFolder,
                  [](const QString& dir) { return dir + "/gone"; },
                  "Не удаётся открыть папку «{dir}/gone»: папка не существует."},
        CauseCase{"OpenAFile", Action::OpenFolder,
                  [](const QString& dir) {
                      writeFile(dir + "/plain", "text");
                      return dir + "/plain";
                  },
                  "Не удаётся открыть папку «{dir}/plain»: это файл, а не папка."},
        CauseCase{"OpenClosedFolder", Action::OpenFolder,
                  [](const QString& dir) {
                      makeFolder(dir + "/closed");
                      // Same cause as for a picture in a closed folder, but here the folder at
                      // fault is the one opened, so the message does not name it twice.
                      chmod(dir + "/closed", QFile::ReadOwner | QFile::WriteOwner);
                      return dir + "/closed";
                  },
                  "Не удаётся открыть папку «{dir}/closed»: нет прав на вход в папку.", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The check itself: an English system reason is caught, the studio's own words pass.
TEST(FileErrors, RussianCheckCatchesEnglishReasons) {
    // Mostly Russian with an English tail: one foreign reason is enough to fail the check.
    EXPECT_FALSE(errortext::isRussian(
        QStringLiteral("Не удаётся создать файл «/tmp/a.bmp»: Operation not permitted.")));
    EXPECT_FALSE(errortext::isRussian(QStringLiteral("Permission denied")));
    // Latin letters in a quoted path and in PNG are allowed.
    EXPECT_TRUE(errortext::isRussian(
        QStringLiteral("Файл «/tmp/Beta/a.png» не является рисунком PNG: файл обрезан.")));
}

}  // namespace
