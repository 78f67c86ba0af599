// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblepanel.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/tpanel.h"

AccessiblePanel::AccessiblePanel(TPanel* panel) : QAccessibleWidget(panel, QAccessible::Button) {}

// Worked out at each call, so the role follows the panel's keyboard item; the Button passed to the
// constructor does not decide it.
QAccessible::Role AccessiblePanel::role() const {
    return static_cast<TPanel*>(widget())->keyboardItem() ? QAccessible::ToolBar
                                                          : QAccessible::Button;
}

// Only the button role offers text. A button with an empty value offers it too, with no characters
// and no selection.
void* AccessiblePanel::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface && role() == QAccessible::Button)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// A slot's words are what it holds; screen readers speak them as its description on focus.
QString AccessiblePanel::valueText() const {
    return static_cast<TPanel*>(widget())->accessibleValue();
}

// What the slot holds replaces any description set on the widget; with nothing held, Qt's answer
// stands.
QString AccessiblePanel::text(QAccessible::Text t) const {
    const QString value = valueText();
    if ((t == QAccessible::Description || t == QAccessible::Value) && !value.isEmpty())
        return value;
    return QAccessibleWidget::text(t);
}

// A tool bar is pressed through its buttons.
QStringList AccessiblePanel::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Button) names << pressAction();
    return names;
}

void AccessiblePanel::doAction(const QString& actionName) {
    // The role is tested again here, so a press asked of a tool bar goes to Qt's handling and does
    // not click the middle of the panel.
    if (actionName == pressAction() && role() == QAccessible::Button)
        accessibility::postClick(widget(), widget()->rect().center());
    else
        QAccessibleWidget::doAction(actionName);
}
