// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblecombobox.h"

#include "toolkit/widgets/accessibilitynews.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

// Describes a QComboBox to assistive technology, overriding QAccessibleWidget where the box needs
// its own answer and passing other requests to it. A change of text in a box that is not editable
// is handed to accessibilitynews::words. Such a box also offers the text interface itself, while
// an editable one leaves that to its line edit, shown as a second child. childCount, child and
// indexOfChild share one numbering, list first and line edit second, and must be changed together.
AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {
    // One interface is made per box and kept for its life, so this is connected once.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString& now) {
        // Editability is looked up at each change, so a box switched later is still treated
        // rightly, and typing into an editable one is not announced from here.
        if (!box->isEditable()) accessibilitynews::words(box, now);
    });
}

QComboBox* AccessibleComboBox::box() const {
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    return QAccessibleWidget::text(t);
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface && !box()->isEditable())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleComboBox::valueText() const {
    return box()->currentText();
}

// The list of items, and the edit box of an editable one.
int AccessibleComboBox::childCount() const {
    return box()->isEditable() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    // Compared by the object behind the interface, not by interface pointer.
    if (child->object() == box()->view()) return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
    return -1;
}

QStringList AccessibleComboBox::actionNames() const {
    return QStringList{showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        // Both actions toggle: a second press closes the list that the first one opened.
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}
