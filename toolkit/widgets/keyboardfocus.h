// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a control shows that it has the keyboard focus. An author who works with the pointer
// sees the windows exactly as they always were; one who works with the keyboard sees where
// Tab, an arrow key or a shortcut has brought the focus: a dotted rectangle.
#pragma once

#include <Qt>

class QPainter;
class QRect;
class QWidget;

class KeyboardFocus {
public:
    // Tab, Shift+Tab and shortcuts show the focus, the pointer hides it; a window that becomes
    // active again (a dialog over it closed) keeps what it showed before.
    void focusIn(Qt::FocusReason reason);
    void keyPressed() { mShown = true; }
    void pointerPressed() { mShown = false; }
    bool shownOn(const QWidget* control) const;

private:
    bool mShown = false;
};

// The dotted focus rectangle on the border pixels of `rect`: every other pixel, starting with
// the top-left corner, in black.
void drawFocusRectangle(QPainter& painter, const QRect& rect);
