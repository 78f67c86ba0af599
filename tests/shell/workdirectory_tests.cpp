// "Обзор": the folder list moves the current directory; "Да" stores the open folder.
#include "tests/shell/studio.h"
#include "tests/support/modal.h"

#include "shell/tfmworkdirectory.h"

#include "ui_tfmworkdirectory.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QListWidgetItem>

namespace {

QListWidgetItem* itemNamed(TDirectoryListBox* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name) return list->item(i);
    return nullptr;
}

void doubleClick(TDirectoryListBox* list, const QString& name) {
    QListWidgetItem* item = itemNamed(list, name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void singleClick(TDirectoryListBox* list, const QString& name) {
    QListWidgetItem* item = itemNamed(list, name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Presses "Обзор" and runs the steps inside the dialog it opens.
TfmWorkDirectory* browse(Studio& s, const std::function<void(TfmWorkDirectory*)>& steps) {
    TfmWorkDirectory* shown = nullptr;
    modal::whenShown([&](QWidget* window) {
        shown = qobject_cast<TfmWorkDirectory*>(window);
        ASSERT_NE(shown, nullptr);
        steps(shown);
        if (shown->isVisible()) shown->close();
    });
    Studio::click(s.ui()->SpeedButton5);
    return shown;
}

class WorkDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(s.folder.path()).mkpath("Beta/inner");
        QDir(s.folder.path()).mkpath("alpha");
        QDir(s.folder.path()).mkpath(".hidden");
    }
    Studio s;
    QString here() const { return QDir(s.folder.path()).canonicalPath(); }
};

TEST_F(WorkDirectory, ListShowsChainThenSubfoldersByName) {
    browse(s, [&](TfmWorkDirectory* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Выбор директории");
        EXPECT_EQ(dialog->pos(), QPoint(191, 113));
        TDirectoryListBox* list = dialog->ui->DirectoryListBox1;
        EXPECT_EQ(list->Directory(), QDir::currentPath());
        const QStringList parts = QDir::currentPath().split('/', Qt::SkipEmptyParts);
        ASSERT_EQ(list->count(), 1 + parts.size() + 3);
        EXPECT_EQ(list->item(0)->text(), "/");
        EXPECT_EQ(list->item(parts.size())->text().trimmed(), parts.last());
        EXPECT_EQ(list->currentItem(), list->item(parts.size()));
        EXPECT_EQ(list->item(parts.size() + 1)->text().trimmed(), "alpha");
        EXPECT_EQ(list->item(parts.size() + 2)->text().trimmed(), "Beta");
        EXPECT_EQ(list->item(parts.size() + 3)->text().trimmed(), "images");
    });
}

TEST_F(WorkDirectory, OkWithoutOpeningStoresTheStartFolder) {
    const QString start = QDir::currentPath();
    browse(s, [](TfmWorkDirectory* dialog) { Studio::click(dialog->ui->sbOk); });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
}

TEST_F(WorkDirectory, SingleClickOnlySelects) {
    const QString start = QDir::currentPath();
    browse(s, [](TfmWorkDirectory* dialog) {
        singleClick(dialog->ui->DirectoryListBox1, "Beta");
        Studio::click(dialog->ui->sbOk);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
    EXPECT_EQ(QDir::currentPath(), start);
}

TEST_F(WorkDirectory, OpeningMovesTheCurrentDirectoryEvenOnCancel) {
    s.ui()->EDirectory->setText("typed by hand");
    TfmWorkDirectory* first = browse(s, [](TfmWorkDirectory* dialog) {
        doubleClick(dialog->ui->DirectoryListBox1, "Beta");
        EXPECT_TRUE(dialog->ui->DirectoryListBox1->Directory().endsWith("/Beta"));
        QTest::keyClick(dialog->ui->DirectoryListBox1, Qt::Key_Down);  // select "inner"
        QTest::keyClick(dialog->ui->DirectoryListBox1, Qt::Key_Return);
        Studio::click(dialog->ui->sbCancel);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), "typed by hand");
    EXPECT_EQ(QDir::currentPath(), here() + "/Beta/inner");

    // The next dialog is a new one and opens where the last one left off.
    TfmWorkDirectory* second =
        browse(s, [](TfmWorkDirectory* dialog) { Studio::click(dialog->ui->sbOk); });
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(s.ui()->EDirectory->text(), here() + "/Beta/inner");
}

TEST_F(WorkDirectory, RootIsStoredWithItsSlash) {
    browse(s, [](TfmWorkDirectory* dialog) {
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
        QDir(s.folder.path()).rmdir("alpha");
        doubleClick(list, "alpha");
        ASSERT_EQ(s.errors.messages().size(), 1);
        EXPECT_TRUE(s.errors.messages()[0].contains("alpha"));
        EXPECT_EQ(list->count(), count);
        EXPECT_EQ(list->Directory(), start);
        EXPECT_EQ(QDir::currentPath(), start);
        EXPECT_TRUE(dialog->isVisible());
        Studio::click(dialog->ui->sbOk);
    });
    EXPECT_EQ(s.ui()->EDirectory->text(), start);
}

}  // namespace
