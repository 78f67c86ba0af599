// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The events editor: a panel with the "Все события" button, the strip of condition icons and
// the condition rows. A row's number button opens the row menu, whose "новая строка" opens
// the new condition dialog.
#pragma once

#include "toolkit/widgets/tframe.h"

namespace Ui {
class TFrEventsEditor;
}

class TFrEventsEditor : public TFrame {
    Q_OBJECT
public:
    explicit TFrEventsEditor(QWidget* parent = nullptr);
    ~TFrEventsEditor() override;

    // Adds the icon strip and condition row 1 to the panel; the main window calls it once.
    void start();

    void SpeedButton1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void N1Click();
    void Panel1ContextMenuKey(QWidget* item);
    void Panel1ItemPressed(QWidget* item);

    Ui::TFrEventsEditor* ui;
};
