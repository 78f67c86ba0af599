// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/focusreturn.h"

#include <QApplication>

FocusReturn::FocusReturn()
    : mWindow(QApplication::activeWindow()), mFocus(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
    if (!mWindow || !mWindow->isVisible()) return;
    mWindow->raise();
    mWindow->activateWindow();
    // Qt tells assistive technology of focus moves only in the window it takes as active; the
    // window manager's word on it may come late or, after a nested dialog, not at all.
    QApplication::setActiveWindow(mWindow);
    if (mFocus && mFocus->window() == mWindow && mFocus->isVisible() && mFocus->isEnabled())
        mFocus->setFocus(Qt::ActiveWindowFocusReason);
}
