// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/tfmcompare1.h"

#include "ui_tfmcompare1.h"

TfmCompare1* fmCompare1 = nullptr;

TfmCompare1::TfmCompare1(QWidget* parent) : TForm(parent), ui(new Ui::TfmCompare1) {
    ui->setupUi(this);
    setOuterBounds(192, 112, 319, 246);
    // The dialog and its controls handle no event, no key included.
    setClosesOnEscape(false);
}

TfmCompare1::~TfmCompare1() {
    delete ui;
}
