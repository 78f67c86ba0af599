// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pages with a tab bar, turned by the keyboard from any control on them: Ctrl+Tab and Ctrl+PgDn
// to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the previous one, round at either end. The
// keyboard then stands on the tab bar, so that a screen reader names the new page, and Tab goes
// on into it. The pointer turns pages as before, and the focus stays where it was.
#pragma once

#include <QTabWidget>

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Shows the page `step` pages on (back for a negative step), round; the tab bar takes the
    // keyboard focus.
    void turnPage(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
