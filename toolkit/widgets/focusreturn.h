// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps where the keyboard focus was while a modal window is open, and gives it back when that
// window closes: the window under it is activated again, so that assistive technology hears
// every focus move after it, and the control that opened the dialog has the focus again.
#pragma once

#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> mWindow;
    QPointer<QWidget> mFocus;
};
