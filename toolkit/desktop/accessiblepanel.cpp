// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblepanel.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/tpanel.h"

AccessiblePanel::AccessiblePanel(TPanel* panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QAccessible::Role AccessiblePanel::role() const {
    return static_cast<TPanel*>(widget())->keyboardItem() ? QAccessible::ToolBar
                                                           : QAccessible::Button;
}

// A tool bar is pressed through its buttons.
QStringList AccessiblePanel::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Button) names << pressAction();
    return names;
}

void AccessiblePanel::doAction(const QString& actionName) {
    if (actionName == pressAction() && role() == QAccessible::Button)
        accessibility::postClick(widget(), widget()->rect().center());
    else
        QAccessibleWidget::doAction(actionName);
}
