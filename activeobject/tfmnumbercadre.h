// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame number dialog: one number for one sequence slot. It checks nothing and has no
// cancel: however it is closed, the field's value is taken.
#pragma once

#include "toolkit/widgets/tform.h"

namespace Ui {
class TfmNumberCadre;
}

class TfmNumberCadre : public TForm {
    Q_OBJECT
public:
    explicit TfmNumberCadre(QWidget* parent = nullptr);
    ~TfmNumberCadre() override;

    Ui::TfmNumberCadre* ui;

    void SpeedButton1Click();
};

extern TfmNumberCadre* fmNumberCadre;
