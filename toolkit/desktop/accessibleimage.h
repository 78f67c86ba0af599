// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An image control as assistive technology sees it: a picture with its size, which can be
// pressed like a click in its middle (the direction picker, the sequence slots and the
// condition categories all answer clicks).
#pragma once

#include <QAccessibleWidget>

class TImage;

class AccessibleImage : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessibleImage(TImage* image);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TImage* image() const;
};
