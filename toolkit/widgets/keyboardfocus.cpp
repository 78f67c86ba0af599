// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/keyboardfocus.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

void KeyboardFocus::focusIn(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
            mShown = false;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            mShown = true;
            break;
    }
}

bool KeyboardFocus::shownOn(const QWidget* control) const {
    return mShown && control->hasFocus();
}

void drawFocusRectangle(QPainter& painter, const QRect& rect) {
    if (rect.width() < 1 || rect.height() < 1) return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    // Walking the border once, clockwise, and drawing every other pixel keeps the dots even
    // round the corners.
    int step = 0;
    auto dot = [&](int x, int y) {
        if (step++ % 2 == 0) painter.drawPoint(x, y);
    };
    for (int x = left; x <= right; ++x) dot(x, top);
    for (int y = top + 1; y <= bottom; ++y) dot(right, y);
    if (bottom > top)
        for (int x = right - 1; x >= left; --x) dot(x, bottom);
    if (right > left)
        for (int y = bottom - 1; y > top; --y) dot(left, y);
    painter.restore();
}
