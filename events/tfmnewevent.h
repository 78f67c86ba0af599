// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The new condition dialog: seven category icons; releasing the mouse over one opens that
// category's menu of conditions. The icons come from the working directory's images folder.
#pragma once

#include <QPoint>

#include "toolkit/widgets/tform.h"

class QAction;
class QMenu;
class TImage;

namespace Ui {
class TfmNewEvent;
}

class TfmNewEvent : public TForm {
    Q_OBJECT
public:
    explicit TfmNewEvent(QWidget* parent = nullptr);
    ~TfmNewEvent() override;

    // Reads the working directory and loads the seven icons from its images folder.
    void FormCreate() override;

    void imEvent1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imEvent2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imEvent3MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imEvent4MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imEvent5MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imEvent6MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imevent7MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    Ui::TfmNewEvent* ui;

    // The conditions, built from the catalogue into the seven menus.
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;
    QAction* N17 = nullptr;
    QAction* N18 = nullptr;
    QAction* N19 = nullptr;

    // The image and the menu of category 1..7.
    TImage* categoryImage(int category) const;
    QMenu* categoryMenu(int category) const;

private:
    void buildMenus();
    void openCategoryMenu(int category, int X, int Y);
    void categoryKeyDown(int category, int key, Qt::KeyboardModifiers shift);
};

extern TfmNewEvent* fmNewEvent;
