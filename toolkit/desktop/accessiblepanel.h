// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A panel the keyboard can reach as assistive technology sees it: a slot is a button named by
// its window, saying what it holds as its description, pressed like a click in its middle; a
// panel whose keyboard item walks a row of buttons is a tool bar of them. Other panels are what
// Qt makes of any frame.
#pragma once

#include <QAccessibleWidget>

#include "toolkit/desktop/accessiblevaluetext.h"

class TPanel;

class AccessiblePanel : public QAccessibleWidget, public AccessibleValueText {
public:
    explicit AccessiblePanel(TPanel* panel);

    QAccessible::Role role() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString valueText() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
