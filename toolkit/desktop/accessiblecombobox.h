// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A combo box as assistive technology sees it: named by its caption (the label beside it, or
// its group's caption) like every other control, its chosen item as its value and as its text.
// Qt's own names a combo box on Linux by its chosen item, so the caption would go unheard; and
// screen readers read a combo box's chosen item from its text, which Qt's gives none of. A
// change of the item is told as a change of that text.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

#include "toolkit/desktop/accessiblevaluetext.h"

class QComboBox;

class AccessibleComboBox : public QAccessibleWidget, public AccessibleValueText {
public:
    explicit AccessibleComboBox(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString valueText() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* box() const;
};
