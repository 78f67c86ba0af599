// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/tfmworkdirectory.h"

#include "shell/tmainform.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/guard.h"

#include "ui_tfmworkdirectory.h"
#include "ui_tmainform.h"

#include <QShortcut>

TfmWorkDirectory* fmWorkDirectory = nullptr;

TfmWorkDirectory::TfmWorkDirectory(QWidget* parent) : TForm(parent), ui(new Ui::TfmWorkDirectory) {
    ui->setupUi(this);
    // The list is what the box's caption asks for; a list view takes no name from its box.
    ui->DirectoryListBox1->setAccessibleName(ui->GroupBox1->title());
    setOuterBounds(191, 113, 309, 390);
    // Enter alone opens the chosen folder in the list.
    ui->sbOk->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The keypad's Enter comes with the keypad modifier, which a chord does not always shed.
    auto* keypadEnter = new QShortcut(this);
    keypadEnter->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Enter),
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))});
    connect(keypadEnter, &QShortcut::activated, ui->sbOk, &QAbstractButton::animateClick);
    ui->sbCancel->setShortcutKey(QKeySequence(Qt::Key_Escape));
    connect(ui->sbOk, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmWorkDirectory::sbOkClick));
    connect(ui->sbCancel, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmWorkDirectory::sbCancelClick));
}

TfmWorkDirectory::~TfmWorkDirectory() {
    delete ui;
}

void TfmWorkDirectory::FormCreate() {
    const TDirectoryListBox* list = ui->DirectoryListBox1;
    if (!list->LostFolder().isEmpty())
        throw ToolkitError(
            QStringLiteral("Папки «%1» больше нет: её удалили. Текущей папкой стала ближайшая "
                           "существующая «%2».")
                .arg(list->LostFolder(), list->Directory()));
}

void TfmWorkDirectory::sbOkClick() {
    Mainform->ui->EDirectory->setText(ui->DirectoryListBox1->Directory());
    close();
}

void TfmWorkDirectory::sbCancelClick() {
    close();
}
