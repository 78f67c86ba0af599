// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/focusoverlay.h"

#include "toolkit/widgets/keyboardfocus.h"

#include <QPainter>

FocusOverlay::FocusOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Not a control of its own: assistive technology does not list it.
    setAccessibleName(QString());
    hide();
}

void FocusOverlay::showAt(const QRect& place) {
    setGeometry(place);
    raise();
    show();
    update();
}

void FocusOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFocusRectangle(painter, rect());
}
