// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/tfmnewobject.h"

#include "activeobject/tfmcreateactive.h"
#include "mapeditor/tfmnewfon.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tapplication.h"

#include "ui_tfmnewobject.h"

// Offers two choices, each opening its own dialog: the click handler has Application create the
// form into its global pointer, then shows it modally. Neither handler closes the chooser, so
// another choice can follow.
TFmNewObject* FmNewObject = nullptr;

TFmNewObject::TFmNewObject(QWidget* parent) : TForm(parent), ui(new Ui::TFmNewObject) {
    // setupUi() creates the buttons that the shortcuts and connections below reach through ui, so
    // it comes first.
    ui->setupUi(this);
    setOuterBounds(329, 178, 272, 159);
    ui->sbFonCreate->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_1));
    ui->sbActiveCreate->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_2));
    ui->SpeedButton3->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_3));
    connect(ui->sbFonCreate, &QAbstractButton::clicked, this,
            guard::handler(this, &TFmNewObject::sbFonCreateClick));
    connect(ui->sbActiveCreate, &QAbstractButton::clicked, this,
            guard::handler(this, &TFmNewObject::sbActiveCreateClick));
}

TFmNewObject::~TFmNewObject() {
    // ui holds only pointers; the widgets are this window's children and go with it.
    delete ui;
}

void TFmNewObject::sbFonCreateClick() {
    Application->CreateForm(fmNewFon);
    fmNewFon->ShowModal();
}

void TFmNewObject::sbActiveCreateClick() {
    Application->CreateForm(fmCreateActive);
    fmCreateActive->ShowModal();
}
