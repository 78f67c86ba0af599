// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The comparison dialog: two integer values and the relation between them. It holds its
// fields only; the studio creates it hidden at start-up and nothing opens it yet.
#pragma once

#include "toolkit/widgets/tform.h"

namespace Ui {
class TfmCompare1;
}

class TfmCompare1 : public TForm {
    Q_OBJECT
public:
    explicit TfmCompare1(QWidget* parent = nullptr);
    ~TfmCompare1() override;

    Ui::TfmCompare1* ui;
};

extern TfmCompare1* fmCompare1;
