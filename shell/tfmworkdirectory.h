// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The working directory dialog: a folder list that moves the process's current directory as
// the author opens folders; "Да" writes the open folder into the main window's box.
#pragma once

#include "toolkit/widgets/tform.h"

namespace Ui {
class TfmWorkDirectory;
}

class TfmWorkDirectory : public TForm {
    Q_OBJECT
public:
    explicit TfmWorkDirectory(QWidget* parent = nullptr);
    ~TfmWorkDirectory() override;

    // Tells the author when the folder the dialog should open at has been removed meanwhile.
    void FormCreate() override;

    void sbOkClick();
    void sbCancelClick();

    Ui::TfmWorkDirectory* ui;
};

extern TfmWorkDirectory* fmWorkDirectory;
