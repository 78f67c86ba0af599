// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tspeedbutton.h"

#include "toolkit/core/tbitmap.h"
#include "toolkit/widgets/popup.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

// Reports each press as MouseDown and MouseUp, whether or not a pointer made it. mPointerPressed
// tells the two apart: while it is set, the mouse handlers do the reporting; when it is clear, the
// clicked() handler emits the pair itself.
TSpeedButton::TSpeedButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (std::exchange(mPointerPressed, false)) return;
        const int x = width() / 2, y = height() / 2;
        emit MouseDown(Qt::LeftButton, {}, x, y);
        emit MouseUp(Qt::LeftButton, {}, x, y);
    });
}

void TSpeedButton::LoadGlyph(const QString& fileName) {
    mGlyph = TBitmap::readBmp(fileName);
    update();
}

void TSpeedButton::setShortcutKey(const QKeySequence& key) {
    setShortcut(key);
    const QString caption = text().isEmpty() ? accessibleName() : text();
    const QString keyText = key.toString(QKeySequence::NativeText);
    // With the caption "Open" and Ctrl+O the tooltip reads "Open (Ctrl+O)"; the caption is read
    // now, so it must be set first.
    setToolTip(caption.isEmpty() ? keyText : QStringLiteral("%1 (%2)").arg(caption, keyText));
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    mPointerPressed = true;
    const QPoint at = event->position().toPoint();
    const int menusBefore = popup::openedCount();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    // A menu opened by the press took the release with it: the button must not stay down.
    if (popup::openedCount() != menusBefore) {
        // No release will clear the flag, and left set it would swallow the next shortcut press.
        mPointerPressed = false;
        return;
    }
    QPushButton::mousePressEvent(event);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The base class emits clicked() in this call, so the flag is cleared only afterwards. A
    // release off the button emits no click, and the flag still has to go.
    QPushButton::mouseReleaseEvent(event);
    mPointerPressed = false;
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TSpeedButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (mGlyph.isNull()) return;
    // The glyph sits centred on the face, cut to the button.
    QPainter painter(this);
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    // A 16-pixel glyph on a 24-pixel button starts at 4; a 30-pixel one starts at -3 and the clip
    // trims it inside the one-pixel edge.
    const QPoint topLeft((width() - mGlyph.width()) / 2, (height() - mGlyph.height()) / 2);
    painter.drawImage(topLeft, mGlyph);
}
