// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/keyboardfocus.h"

#include "toolkit/widgets/lastinput.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

KeyboardFocus::KeyboardFocus() {
    LastInput::watch();
}

namespace {

// The controls that take the focus from the keyboard alone: the grids, the pictures and the
// panels made reachable by Tab.
bool keyboardOnly(const QWidget* control) {
    return control->focusPolicy() == Qt::TabFocus &&
           (control->inherits("TDrawGrid") || control->inherits("TImage") ||
            control->inherits("TPanel"));
}

// The next control in the window's focus chain, `forward` or back, that Tab stops at and a
// click could have focused; none when the chain comes round without one.
QWidget* nextClickableStop(QWidget* from, bool forward) {
    QWidget* window = from->window();
    for (QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         next && next != from;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (next->window() != window || next == window) continue;
        if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (!next->isVisible() || !next->isEnabled() || keyboardOnly(next)) continue;
        if (next->focusProxy()) continue;
        return next;
    }
    return nullptr;
}

}  // namespace

bool KeyboardFocus::focusIn(QWidget* control, Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason || !LastInput::wasKeyboard()) {
        mShown = false;
        // Qt hands the focus on with the reason Tab when its control hides, and with no
        // particular reason when a page control switches pages.
        const bool handedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::OtherFocusReason;
        if (handedOn && keyboardOnly(control)) {
            if (QWidget* next = nextClickableStop(control, reason != Qt::BacktabFocusReason)) {
                next->setFocus(reason);
                return false;
            }
        }
        return true;
    }
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            mShown = true;
            break;
    }
    return true;
}

bool KeyboardFocus::cameByTab(Qt::FocusReason reason) {
    return (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
           LastInput::wasKeyboard();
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
