// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tframe.h"

#include "toolkit/widgets/designfont.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

// Keeps a scroll area's client surface as large as its controls reach, or as large as the area
// shown where that is bigger. An event filter on the client notices new children and left-button
// releases. Each new child widget gets the same filter, so its later moves and resizes lead back
// to fitToControls(). Resizing or showing the frame refits too.
TFrame::TFrame(QWidget* parent) : QScrollArea(parent), mClient(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setFont(designFont());
    setWidget(mClient);
    mClient->installEventFilter(this);
}

void TFrame::fitToControls() {
    // Resizing the client can raise events that lead back here; the flag makes such a nested call
    // return at once.
    if (mFitting) return;
    mFitting = true;
    int right = 0, bottom = 0;
    for (QObject* object : mClient->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        // A child that is a window of its own has its position in screen coordinates, so it must
        // not stretch the client.
        if (!control || control->isWindow()) continue;
        right = std::max(right, control->x() + control->width());
        bottom = std::max(bottom, control->y() + control->height());
    }
    // Scroll bars appear only where the controls reach beyond the frame.
    const bool horizontal = right > width();
    const bool vertical = bottom > height();
    // A bar along one side narrows the other direction: with a 200x100 frame, controls reaching
    // 250x60 and a bar 16 high, the client becomes 250x84, which needs no vertical bar.
    const int shownWidth = width() - (vertical ? verticalScrollBar()->sizeHint().width() : 0);
    const int shownHeight =
        height() - (horizontal ? horizontalScrollBar()->sizeHint().height() : 0);
    mClient->resize(std::max(right, shownWidth), std::max(bottom, shownHeight));
    mFitting = false;
}

void TFrame::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitToControls();
}

void TFrame::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    fitToControls();
}

bool TFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mClient) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) child->installEventFilter(this);
            fitToControls();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                mClient->rect().contains(mouse->position().toPoint()))
                emit Click();
        }
    } else if (watched->parent() == mClient &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        fitToControls();
    }
    return QScrollArea::eventFilter(watched, event);
}
