// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An image control as assistive technology sees it: a picture with its size, which can be
// pressed like a click in its middle (the sequence slots and the condition categories answer
// clicks). A control whose keys make choices (the direction picker) offers each choice as an
// action that presses its key, and says its current choice as its value and description.
#pragma once

#include <QAccessibleWidget>

#include "toolkit/desktop/accessiblevaluetext.h"

class TImage;

class AccessibleImage : public QAccessibleWidget,
                        public QAccessibleImageInterface,
                        public AccessibleValueText {
public:
    explicit AccessibleImage(TImage* image);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QString valueText() const override;
    QPoint imagePosition() const override;

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TImage* image() const;
};
