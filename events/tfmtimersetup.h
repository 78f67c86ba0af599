// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The timer value dialog: minutes, seconds and hundredths. It holds its fields only; the
// studio creates it hidden at start-up and nothing opens it yet.
#pragma once

#include "toolkit/widgets/tform.h"

namespace Ui {
class TfmTimerSetup;
}

class TfmTimerSetup : public TForm {
    Q_OBJECT
public:
    explicit TfmTimerSetup(QWidget* parent = nullptr);
    ~TfmTimerSetup() override;

    Ui::TfmTimerSetup* ui;
};

extern TfmTimerSetup* fmTimerSetup;
