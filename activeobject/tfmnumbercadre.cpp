// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activeobject/tfmnumbercadre.h"

#include "toolkit/widgets/guard.h"
#include "ui_tfmnumbercadre.h"

#include <QShortcut>

TfmNumberCadre* fmNumberCadre = nullptr;

TfmNumberCadre::TfmNumberCadre(QWidget* parent) : TForm(parent), ui(new Ui::TfmNumberCadre) {
    ui->setupUi(this);
    setOuterBounds(526, 388, 287, 86);
    // The box shows no caption of its own: the window's title asks for the number.
    ui->seNumberCadre->setAccessibleName(QStringLiteral("Номер кадра"));
    // Enter in the box does what "Да" does, the keypad's Enter as well.
    ui->SpeedButton1->setShortcutKey(QKeySequence(Qt::Key_Return));
    // The keypad's Enter comes with the keypad modifier, which a key does not always shed.
    auto* keypadEnter = new QShortcut(this);
    keypadEnter->setKeys(
        {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)});
    connect(keypadEnter, &QShortcut::activated, ui->SpeedButton1, &QAbstractButton::animateClick);
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNumberCadre::SpeedButton1Click));
}

TfmNumberCadre::~TfmNumberCadre() {
    delete ui;
}

void TfmNumberCadre::SpeedButton1Click() {
    close();
}
