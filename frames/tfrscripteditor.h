// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenario editor: a table of stages drawn as cell outlines, with the picture of stage 1.
#pragma once

#include "toolkit/widgets/tframe.h"

namespace Ui {
class TFrScriptEditor;
}

class TFrScriptEditor : public TFrame {
    Q_OBJECT
public:
    explicit TFrScriptEditor(QWidget* parent = nullptr);
    ~TFrScriptEditor() override;

    void start();

    Ui::TFrScriptEditor* ui;
};
