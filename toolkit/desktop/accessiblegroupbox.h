// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A group box as assistive technology sees it: a grouping named by its own caption (Qt's would
// take the caption of a box around it first), whose caption is read once, from the box: the
// GroupTitle that paints it is no object of its own.
#pragma once

#include <QAccessibleWidget>

class QGroupBox;

class AccessibleGroupBox : public QAccessibleWidget {
public:
    explicit AccessibleGroupBox(QGroupBox* box);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

private:
    QGroupBox* box() const;
    QList<QWidget*> controls() const;
};
