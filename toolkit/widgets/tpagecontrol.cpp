// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tpagecontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {}

void TPageControl::turnPage(int step) {
    if (count() < 2) return;
    const int page = ((currentIndex() + step) % count() + count()) % count();
    // On the tab bar the page turns as by its arrow keys, and the tab bar tells of it.
    if (tabBar()->hasFocus()) {
        setCurrentIndex(page);
        return;
    }
    // The focus leaves the page before it is hidden: Qt would otherwise hand it to a control of
    // the new page (or to the page itself), and a screen reader would speak that, not the page.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    setCurrentIndex(page);
    tabBar()->setFocus(Qt::TabFocusReason);
}

// The controls on the pages leave these chords to their parents, the draw grids included.
void TPageControl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    int step = 0;
    if ((control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown)))
        step = 1;
    else if ((controlShift && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab)) ||
             (control && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp)))
        step = -1;
    if (step == 0) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    turnPage(step);
}
