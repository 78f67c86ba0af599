// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblegroupbox.h"

#include "toolkit/widgets/grouptitle.h"

#include <QFocusFrame>
#include <QGroupBox>
#include <QMenu>

AccessibleGroupBox::AccessibleGroupBox(QGroupBox* box)
    : QAccessibleWidget(box, QAccessible::Grouping) {}

QGroupBox* AccessibleGroupBox::box() const {
    return static_cast<QGroupBox*>(widget());
}

QString AccessibleGroupBox::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            if (!box()->accessibleName().isEmpty()) return box()->accessibleName();
            return QString(box()->title()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            if (!box()->accessibleDescription().isEmpty()) return box()->accessibleDescription();
            return box()->toolTip();
        default:
            return QAccessibleWidget::text(t);
    }
}

// The box's widgets as Qt lists them for any widget, less the caption's painter.
QList<QWidget*> AccessibleGroupBox::controls() const {
    QList<QWidget*> found;
    for (QObject* object : box()->children()) {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || w->isWindow() || qobject_cast<GroupTitle*>(w) || qobject_cast<QMenu*>(w) ||
            qobject_cast<QFocusFrame*>(w))
            continue;
        found.append(w);
    }
    return found;
}

int AccessibleGroupBox::childCount() const {
    return int(controls().size());
}

QAccessibleInterface* AccessibleGroupBox::child(int index) const {
    const QList<QWidget*> list = controls();
    if (index < 0 || index >= list.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int AccessibleGroupBox::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return int(controls().indexOf(static_cast<QWidget*>(child->object())));
}

// The caption labels what the box holds, as Qt's own group box tells.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleGroupBox::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && !box()->title().isEmpty())
        for (QWidget* control : controls())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
                // The box is the label of each control; Labelled is how the control stands to
                // it, "label for" once it reaches AT-SPI.
                found.append({iface, QAccessible::Labelled});
    return found;
}
