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
    KeyboardFocus();
    // Tab, Shift+Tab, arrows and shortcuts show the focus, the pointer hides it; a window that
    // becomes active again after a key (a dialog over it closed by Enter or Esc) keeps what it
    // showed before. A focus handed on because a click hid, closed or switched something comes
    // with the reason Tab too: such a focus is never shown, and `control`, which only the
    // keyboard reaches, hands it on to the next control a click could have focused, where it
    // went before the keyboard could reach such controls. False when it was handed on.
    bool focusIn(QWidget* control, Qt::FocusReason reason);
    // Whether the focus came by Tab or Shift+Tab pressed on the keyboard.
    static bool cameByTab(Qt::FocusReason reason);
    void keyPressed() { mShown = true; }
    void pointerPressed() { mShown = false; }
    bool shownOn(const QWidget* control) const;

private:
    bool mShown = false;
};

// The dotted focus rectangle on the border pixels of `rect`: every other pixel, starting with
// the top-left corner, in black.
void drawFocusRectangle(QPainter& painter, const QRect& rect);
