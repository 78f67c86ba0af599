// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/tfmtimersetup.h"

#include "ui_tfmtimersetup.h"

TfmTimerSetup* fmTimerSetup = nullptr;

TfmTimerSetup::TfmTimerSetup(QWidget* parent) : TForm(parent), ui(new Ui::TfmTimerSetup) {
    ui->setupUi(this);
    setOuterBounds(192, 112, 301, 173);
    // The dialog and its controls handle no event, no key included.
    setClosesOnEscape(false);
}

TfmTimerSetup::~TfmTimerSetup() {
    delete ui;
}
