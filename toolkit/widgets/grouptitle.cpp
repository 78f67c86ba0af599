// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/grouptitle.h"

#include <QChildEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

// Draws a group box's title in a child widget kept above the box's other children. attachTo makes
// at most one per box, and the constructor installs it as the box's event filter. On selected box
// events follow asks the style for the label's place and raises the caption again, and paintEvent
// then fills behind the text just where visible controls overlap it.
QRect titleRect(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

}  // namespace

GroupTitle::GroupTitle(QGroupBox* box) : QWidget(box), mBox(box) {
    setObjectName(QStringLiteral("qt_group_title"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    follow();
    show();
}

void GroupTitle::attachTo(QGroupBox* box) {
    // The new caption needs no other owner: the box is its parent and deletes it.
    if (box->title().isEmpty() || of(box)) return;
    new GroupTitle(box);
}

GroupTitle* GroupTitle::of(const QGroupBox* box) {
    // Direct children only, so the caption of a group box nested inside is not taken for this
    // one's.
    return box->findChild<GroupTitle*>(QString(), Qt::FindDirectChildrenOnly);
}

void GroupTitle::follow() {
    setGeometry(titleRect(mBox));
    raise();
}

bool GroupTitle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mBox) {
        switch (event->type()) {
            // A child added later is stacked above its siblings and would cover the caption until
            // it is raised again.
            case QEvent::ChildAdded:
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Show:
                follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GroupTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Where a control of the box lies under the caption, the caption stands on the box's face;
    // elsewhere the frame line and the face show through.
    const QColor face = mBox->palette().color(mBox->backgroundRole());
    for (const QWidget* control : mBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == this || !control->isVisible()) continue;
        const QRect under = control->geometry().intersected(geometry());
        // Both geometries are in the box's coordinates, the painter's in the caption's own: with
        // the caption at (8, 0), an overlap starting at (20, 5) is filled from (12, 5).
        if (!under.isEmpty()) painter.fillRect(under.translated(-pos()), face);
    }
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          mBox->palette(), mBox->isEnabled(), mBox->title(), QPalette::WindowText);
}
