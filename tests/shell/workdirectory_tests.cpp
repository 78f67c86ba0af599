// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Обзор": the folder list moves the current directory; "Да" stores the open folder.
#include "tests/shell/studio.h"
#include "tests/support/core/errortext.h"
#include "tests/support/widgets/modal.h"

#include "shell/tfmworkdirectory.h"

#include "ui_tfmworkdirectory.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListWidgetItem>
#include <QStyle>

namespace {

// Compares the trimmed text exactly, case included, and takes the first match from the top. The
// rows of the open folder's chain come before its subfolders, so a parent folder of the same name
// would be found first. Gives nullptr when no row matches, which the click helpers check before
// using the item.
QListWidgetItem* itemNamed(TDirectoryListBox* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name) return list->item(i);
    return nullptr;
}

// The assertion leaves only this helper, so after a missing row the calling test records a failure
// and runs on to its next step.
void doubleClick(TDirectoryListBox* list, const QString& name) {
    QListWidgetItem* item = itemNamed(list, name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    // visualItemRect() gives viewport coordinates and the viewport is what receives the mouse, so
    // the click goes there and not to the list itself.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void singleClick(TDirectoryListBox* list, const QString& name) {
    QListWidgetItem* item = itemNamed(list, name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Whether every row shows its folder picture: open for the root and the folders down to the open
// one, closed for the open folder's subfolders.
void expectFolderIcons(TDirectoryListBox* list, int openRows) {
    // QIcon has no comparison of its own, so icons are drawn at 16 x 16 and compared as images.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage open = picture(list->style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QImage closed = picture(list->style()->standardIcon(QStyle::SP_DirClosedIcon));
    // Were the style to draw both pictures alike, the row checks below would pass whatever the
    // list showed.
    ASSERT_NE(open, closed);
    // Rows 0 to openRows - 1 must be open. With /tmp/x open, openRows is 3: the root, tmp and x.
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(picture(list->item(row)->icon()), row < openRows ? open : closed)
            << list->item(row)->text().toStdString();
}

// Presses "Обзор" and runs the steps inside the dialog it opens.
TfmWorkDirectory* browse(Studio& s, const std::function<void(TfmWorkDirectory*)>& steps) {
    // Filled in by the handler through a reference, so the handler has to run before browse()
    // returns. It stays null when the window shown is of another class.
    TfmWorkDirectory* shown = nullptr;
    // Set up before the click, so that it is already waiting when the dialog appears.
    modal::whenShown([&](QWidget* window) {
        shown = qobject_cast<TfmWorkDirectory*>(window);
        ASSERT_NE(shown, nullptr);
        steps(shown);
        // Steps that press neither button leave the dialog open, and it is closed here for them.
        if (shown->isVisible()) shown->close();
    });
    Studio::click(s.ui()->SpeedButton5);
    return shown;
}

// Each test gets a fresh studio. The member s is built before SetUp() runs, so the folders below
// are added after start-up, next to the images folder that ScratchFolder made.
class WorkDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // The names test the listing: by character code "Beta" would sort before "alpha", and
        // ".hidden" must not be listed at all.
        QDir(s.folder.path()).mkpath("Beta/inner");
        QDir(s.folder.path()).mkpath("alpha");
        QDir(s.folder.path()).mkpath(".hidden");
    }
    Studio s;
    // Links are resolved so the result can be compared with QDir::currentPath(), even where the
    // temporary folder is reached through a link.
    QString here() const { return QDir(s.folder.path()).canonicalPath(); }
};

TEST_F(WorkDirectory, ListShowsChainThenSubfoldersByName) {
    browse(s, [&](TfmWorkDirectory* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Выбор директории");
        EXPECT_EQ(dialog->pos(), QPoint(191, 113));
        TDirectoryListBox* list = dialog->ui->DirectoryListBox1;
        EXPECT_EQ(list->Directory(), QDir::currentPath());
        // For /tmp/x this gives two parts: row 0 is the root, row 2 the open folder, and rows 3 to
        // 5 its subfolders, six rows in all.
        const QStringList parts = QDir::currentPath().split('/', Qt::SkipEmptyParts);
        // Asserted, not just expected, because item() gives null for a row that does not exist and
        // the lines below dereference it.
        ASSERT_EQ(list->count(), 1 + parts.size() + 3);
        EXPECT_EQ(list->item(0)->text(), "/");
        EXPECT_EQ(list->item(parts.size())->text().trimmed(), parts.last());
        EXPECT_EQ(list->currentItem(), list->item(parts.size()));
        EXPECT_EQ(list->item(parts.size() + 1)->text().trimmed(), "alpha");
        EXPECT_EQ(list->item(parts.size() + 2)->text().trimmed(), "Beta");
        EXPECT_EQ(list->item(parts.size() + 3)->text().trimmed(), "images");
        expectFolderIcons(list, 1 + parts.size());
    });
}

TEST_F(WorkDirectory, OkWithoutOpeningStoresTheStartFolder) {
    // Read before the dialog opens, since using the dialog can move the current directory.
    const QString start = QDir::currentPath();
    browse(s, [](TfmWorkDirectory* dialog) { Studio::click(dialog->ui->sbOk); });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
}

TEST_F(WorkDirectory, SingleClickOnlySelects) {
    const QString start = QDir::currentPath();
    browse(s, [](TfmWorkDirectory* dialog) {
        // Selecting a row must not open it, so "Да" still stores the folder that was open at the
        // start.
        singleClick(dialog->ui->DirectoryListBox1, "Beta");
        Studio::click(dialog->ui->sbOk);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
    EXPECT_EQ(QDir::currentPath(), start);
}

TEST_F(WorkDirectory, OpeningMovesTheCurrentDirectoryEvenOnCancel) {
    // A text no folder choice could produce, so finding it later shows that "Отмена" did not write
    // to the box.
    s.ui()->EDirectory->setText("typed by hand");
    TfmWorkDirectory* first = browse(s, [](TfmWorkDirectory* dialog) {
        doubleClick(dialog->ui->DirectoryListBox1, "Beta");
        EXPECT_TRUE(dialog->ui->DirectoryListBox1->Directory().endsWith("/Beta"));
        expectFolderIcons(dialog->ui->DirectoryListBox1,
                          dialog->ui->DirectoryListBox1->count() - 1);  // "inner" below
        // Relies on the "Beta" row being current after the double click: one step down from it is
        // its only subfolder. Return then has to open that row as a double click would.
        QTest::keyClick(dialog->ui->DirectoryListBox1, Qt::Key_Down);   // select "inner"
        QTest::keyClick(dialog->ui->DirectoryListBox1, Qt::Key_Return);
        Studio::click(dialog->ui->sbCancel);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), "typed by hand");
    EXPECT_EQ(QDir::currentPath(), here() + "/Beta/inner");

    // The next dialog is a new one and opens where the last one left off.
    TfmWorkDirectory* second =
        browse(s, [](TfmWorkDirectory* dialog) { Studio::click(dialog->ui->sbOk); });
    // The first dialog is closed but still read here, so these checks need it to stay allocated
    // after closing.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(s.ui()->EDirectory->text(), here() + "/Beta/inner");
}

TEST_F(WorkDirectory, RootIsStoredWithItsSlash) {
    browse(s, [](TfmWorkDirectory* dialog) {
        // Matches row 0, whose whole text is the slash. Dropping a trailing slash from this path
        // would leave an empty box.
        doubleClick(dialog->ui->DirectoryListBox1, "/");
        Studio::click(dialog->ui->sbOk);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), "/");
    EXPECT_EQ(QDir::currentPath(), "/");
}

TEST_F(WorkDirectory, FolderRemovedMeanwhileReportsAndChangesNothing) {
    const QString start = QDir::currentPath();
    browse(s, [&](TfmWorkDirectory* dialog) {
        TDirectoryListBox* list = dialog->ui->DirectoryListBox1;
        const int count = list->count();
        // rmdir() removes only an empty folder, which "alpha" is. The list was filled earlier, so
        // its row is still there to be double-clicked.
        QDir(s.folder.path()).rmdir("alpha");
        doubleClick(list, "alpha");
        // One failed opening gives exactly one message. The assertion also guards the access to
        // messages()[0] below.
        ASSERT_EQ(s.errors.messages().size(), 1);
        EXPECT_TRUE(s.errors.messages()[0].contains("alpha"));
        // A failed opening must leave the rows, the open folder and the current directory as they
        // were, and the dialog usable: "Да" then stores the start folder.
        EXPECT_EQ(list->count(), count);
        EXPECT_EQ(list->Directory(), start);
        EXPECT_EQ(QDir::currentPath(), start);
        EXPECT_TRUE(dialog->isVisible());
        Studio::click(dialog->ui->sbOk);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
}

TEST_F(WorkDirectory, RemovedCurrentFolderOpensAtItsNearestExistingFolder) {
    s.ui()->EDirectory->setText("typed by hand");
    // The scratch folder itself survives the removal below, which makes it the nearest existing
    // folder above Beta/inner.
    const QString ancestor = here();
    const QStringList parts = ancestor.split('/', Qt::SkipEmptyParts);
    // "Да" takes the folder the list opened at; "Отмена" leaves the box, though the current
    // directory has moved for good.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Да" : "Отмена");
        // Another program removes the current folder and the one above it.
        const QString gone = ancestor + "/Beta/inner";
        // Made anew in each pass, because the pass before removed it.
        QDir().mkpath(gone);
        // Entered before it is removed, so the process is left with a current directory that no
        // longer exists.
        QDir::setCurrent(gone);
        QDir(ancestor + "/Beta").removeRecursively();
        // Drops the message of the previous pass, so the counts below cover this pass alone.
        s.errors.clear();
        // Read in each pass, since "Да" in the first one replaces the hand-typed text with the
        // ancestor's path.
        const QString before = s.ui()->EDirectory->text();

        browse(s, [&](TfmWorkDirectory* dialog) {
            // Checked before any step is taken: opening the dialog is enough to report the loss
            // and move the current directory.
            ASSERT_EQ(s.errors.messages().size(), 1);
            const QString message = s.errors.messages()[0];
            EXPECT_EQ(message, QStringLiteral("Папки «%1» больше нет: её удалили. Текущей папкой "
                                              "стала ближайшая существующая «%2».")
                                   .arg(gone, ancestor));
            EXPECT_TRUE(errortext::isRussian(message)) << message.toStdString();

            TDirectoryListBox* list = dialog->ui->DirectoryListBox1;
            EXPECT_EQ(list->Directory(), ancestor);
            EXPECT_EQ(QDir::currentPath(), ancestor);
            // The root, the folders down to the ancestor, then its subfolders: nothing more.
            ASSERT_EQ(list->count(), 1 + parts.size() + 2);
            EXPECT_EQ(list->item(0)->text(), "/");
            // Row 0 is the root, so row i shows parts[i - 1].
            for (int i = 1; i <= parts.size(); ++i)
                EXPECT_EQ(list->item(i)->text().trimmed(), parts[i - 1]);
            EXPECT_EQ(list->currentItem(), list->item(parts.size()));
            EXPECT_EQ(list->item(parts.size() + 1)->text().trimmed(), "alpha");
            EXPECT_EQ(list->item(parts.size() + 2)->text().trimmed(), "images");
            // The box changes only on "Да".
            EXPECT_EQ(s.ui()->EDirectory->text(), before);
            Studio::click(ok ? dialog->ui->sbOk : dialog->ui->sbCancel);
        });
        EXPECT_EQ(s.ui()->EDirectory->text(), ok ? ancestor : before);
        EXPECT_EQ(QDir::currentPath(), ancestor);
        // Still one: closing the dialog by either button reports nothing more.
        EXPECT_EQ(s.errors.messages().size(), 1);
    }
}

TEST(WorkDirectoryBox, TakesTextOfAnyLength) {
    Studio s;
    QLineEdit* box = s.ui()->EDirectory;
    // A widget takes keyboard focus only in the active window, so this comes before setFocus().
    QApplication::setActiveWindow(Mainform);
    box->setFocus();
    QTest::keyClicks(box, "/home");
    // Pasted text longer than a line edit's usual 32767 characters is kept whole.
    const QString pasted = QStringLiteral("/папка").repeated(7000);
    QApplication::clipboard()->setText(pasted);
    // Pastes at the cursor, which typing "/home" left at the end of the text.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(box, "/end");
    // 5 + 42000 + 4 = 42009 characters, provided the box was empty at the start.
    EXPECT_EQ(box->text().size(), 5 + pasted.size() + 4);
    // Compared inside EXPECT_TRUE, so a failure does not print both long texts.
    EXPECT_TRUE(box->text() == "/home" + pasted + "/end");
}

}  // namespace
