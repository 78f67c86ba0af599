// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tpanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const bool focusShown = mKeyboardFocus.shownOn(this);
    if (mCaption.isEmpty() && !focusShown) return;
    QPainter painter(this);
    if (!mCaption.isEmpty()) painter.drawText(rect(), Qt::AlignCenter, mCaption);
    // Inside the frame, over whatever the window has put on the panel.
    if (focusShown) drawFocusRectangle(painter, rect().adjusted(2, 2, -2, -2));
}

void TPanel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        mKeyboardFocus.keyPressed();
        update();
        emit Click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TPanel::focusInEvent(QFocusEvent* event) {
    mKeyboardFocus.focusIn(event->reason());
    QFrame::focusInEvent(event);
    update();
}

void TPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    if (mKeyboardFocus.shownOn(this)) update();
    mKeyboardFocus.pointerPressed();
    QFrame::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QFrame::mouseReleaseEvent(event);
}
