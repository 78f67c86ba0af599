// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The object type chooser: opens the map editor or the active object dialog, and stays open
// until the author closes it.
#pragma once

#include "toolkit/widgets/tform.h"

namespace Ui {
class TFmNewObject;
}

class TFmNewObject : public TForm {
    Q_OBJECT
public:
    explicit TFmNewObject(QWidget* parent = nullptr);
    ~TFmNewObject() override;

    void sbFonCreateClick();
    void sbActiveCreateClick();

    Ui::TFmNewObject* ui;
};

extern TFmNewObject* FmNewObject;
