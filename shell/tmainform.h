// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the toolbar, the working directory box and the three editor frames, of
// which one is shown at a time and named in the caption.
#pragma once

#include "studio/studiocontext.h"
#include "toolkit/widgets/tform.h"

namespace Ui {
class TMainform;
}

// It is also what the editors know of the studio: the working folder and its own place.
class TMainform : public TForm, public StudioContext {
    Q_OBJECT
public:
    explicit TMainform(QWidget* parent = nullptr);
    ~TMainform() override;

    void FormCreate() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

    QString WorkingFolder() const override;
    QPoint MainWindowPlace() const override;

    Ui::TMainform* ui;
};

extern TMainform* Mainform;
