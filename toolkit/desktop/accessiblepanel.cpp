// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblepanel.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/tpanel.h"

AccessiblePanel::AccessiblePanel(TPanel* panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QStringList AccessiblePanel::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction();
}

void AccessiblePanel::doAction(const QString& actionName) {
    if (actionName == pressAction())
        accessibility::postClick(widget(), widget()->rect().center());
    else
        QAccessibleWidget::doAction(actionName);
}
