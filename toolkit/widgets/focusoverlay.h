// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The dotted focus rectangle of a control whose own face is covered by what it holds (a slot's
// frame picture, the buttons of a strip): a see-through child laid over the place, on top of
// its siblings, that lets every click through.
#pragma once

#include <QWidget>

class FocusOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FocusOverlay(QWidget* parent);

    // Shows the rectangle round `place` (in the parent's pixels), above whatever lies there.
    void showAt(const QRect& place);

protected:
    void paintEvent(QPaintEvent* event) override;
};
