// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts in the studio's windows speak Russian: the file dialog, the buttons of message
// boxes and the context menu of edit boxes.

#include "tests/support/core/errortext.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(RussianQt, MessageBoxButtonsAreRussian) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pelmora"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "ОК");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Отмена");
}

TEST(RussianQt, FileDialogIsRussian) {
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Открыть");
    QStringList texts;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    for (auto* button : dialog.findChild<QDialogButtonBox*>()->buttons()) texts << button->text();
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) EXPECT_TRUE(errortext::isRussian(text)) << text.toStdString();
    dialog.hide();
}

TEST(RussianQt, EditBoxContextMenuIsRussian) {
    QLineEdit edit(QStringLiteral("текст"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* action : menu->actions()) {
        // What follows the tab is the key to press (Ctrl+Z), as on every desktop.
        const QString words = action->text().section(QLatin1Char('\t'), 0, 0);
        if (!action->isSeparator()) {
            EXPECT_TRUE(errortext::isRussian(words)) << words.toStdString();
        }
    }
}

}  // namespace
