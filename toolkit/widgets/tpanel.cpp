// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tpanel.h"

#include "toolkit/widgets/accessibilitynews.h"
#include "toolkit/widgets/focusoverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::setCaption(const QString& caption) {
    mCaption = caption;
    update();
}

void TPanel::setKeyboardReachable(bool reachable) {
    setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
}

void TPanel::setKeyboardItems(const QList<QWidget*>& items) {
    mItems.clear();
    for (QWidget* item : items) mItems.append(item);
    mItem = 0;
    showFocus();
}

QWidget* TPanel::keyboardItem() const {
    if (mItem < 0 || mItem >= mItems.size()) return nullptr;
    return mItems.at(mItem);
}

void TPanel::setAccessibleValue(const QString& value) {
    if (value == mAccessibleValue) return;
    mAccessibleValue = value;
    accessibilitynews::words(this, value);
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (mCaption.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, mCaption);
}

// The rectangle lies over whatever the panel holds, so pictures laid into a slot or the
// buttons of a strip do not hide it.
void TPanel::showFocus() {
    if (!mKeyboardFocus.shownOn(this)) {
        if (mOverlay) mOverlay->hide();
        return;
    }
    if (!mOverlay) mOverlay = new FocusOverlay(this);
    const QWidget* item = keyboardItem();
    if (!mItems.isEmpty() && !item) {
        mOverlay->hide();
        return;
    }
    mOverlay->showAt(item ? item->geometry() : rect().adjusted(2, 2, -2, -2));
}

// The item is what a screen reader hears having the focus, as in Qt's own item views.
void TPanel::announceItem() {
    QWidget* item = keyboardItem();
    if (!item || !hasFocus()) return;
    accessibilitynews::focus(item);
}

// A scrolling frame around the panel keeps the item in view when Tab or an arrow brings the
// keyboard there: reaching a panel taller than the frame by Tab would otherwise scroll to the
// panel's middle, away from its first item. Any other arrival (a dialog closed, the window
// active again) leaves the frame where the author scrolled it.
void TPanel::keepItemInView() {
    QWidget* item = keyboardItem();
    if (!item || !hasFocus()) return;
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* frame = qobject_cast<QScrollArea*>(above)) {
            frame->ensureWidgetVisible(item, 0, 0);
            break;
        }
    }
}

void TPanel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool press =
        !modifiers && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
    const bool menu = (!modifiers && key == Qt::Key_Menu) ||
                      (modifiers == Qt::ShiftModifier && key == Qt::Key_F10);
    int step = 0;
    if (!modifiers && !mItems.isEmpty()) {
        if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
        if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
        if (key == Qt::Key_Home) step = -int(mItems.size());
        if (key == Qt::Key_End) step = int(mItems.size());
    }
    if (!press && !menu && !step) {
        QFrame::keyPressEvent(event);
        return;
    }
    mKeyboardFocus.keyPressed();
    showFocus();
    if (step) {
        mItem = std::clamp(mItem + step, 0, int(mItems.size()) - 1);
        showFocus();
        keepItemInView();
        announceItem();
    } else if (menu) {
        emit ContextMenuKey(keyboardItem());
    } else if (mItems.isEmpty()) {
        emit Click();
    } else if (QWidget* item = keyboardItem()) {
        emit ItemPressed(item);
    }
}

void TPanel::focusInEvent(QFocusEvent* event) {
    const bool kept = mKeyboardFocus.focusIn(this, event->reason());
    QFrame::focusInEvent(event);
    if (!kept) return;
    showFocus();
    // After Qt has told of the panel's own focus, which follows this event.
    const bool byTab = KeyboardFocus::cameByTab(event->reason());
    QMetaObject::invokeMethod(
        this,
        [this, byTab] {
            if (byTab) keepItemInView();
            announceItem();
        },
        Qt::QueuedConnection);
}

void TPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    showFocus();
}

void TPanel::childEvent(QChildEvent* event) {
    QFrame::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    // A control laid in later (a slot's new picture) must not cover the rectangle.
    if (event->added() && mOverlay && mOverlay->isVisible())
        QTimer::singleShot(0, mOverlay, [overlay = mOverlay] { overlay->raise(); });
}

// A press on what the panel holds (a slot's picture, a button of the strip) reaches that
// control, not the panel; it hides the panel's rectangle all the same.
bool TPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        pointerPressed();
    return QFrame::eventFilter(watched, event);
}

void TPanel::pointerPressed() {
    mKeyboardFocus.pointerPressed();
    showFocus();
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    pointerPressed();
    QFrame::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QFrame::mouseReleaseEvent(event);
}
