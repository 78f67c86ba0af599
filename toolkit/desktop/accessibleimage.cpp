// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessibleimage.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/timage.h"

AccessibleImage::AccessibleImage(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

TImage* AccessibleImage::image() const {
    return static_cast<TImage*>(widget());
}

QString AccessibleImage::text(QAccessible::Text t) const {
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty()) value = QStringLiteral("Изображение");
    return value;
}

void* AccessibleImage::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleImage::imageDescription() const {
    return text(QAccessible::Description);
}

// The picture's own size; a control without a picture shows none.
QSize AccessibleImage::imageSize() const {
    return image()->hasPicture() ? image()->picture().size() : QSize();
}

QPoint AccessibleImage::imagePosition() const {
    return image()->mapToGlobal(QPoint(0, 0));
}

QStringList AccessibleImage::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction();
}

void AccessibleImage::doAction(const QString& actionName) {
    if (actionName == pressAction())
        accessibility::postClick(image(), image()->rect().center());
    else
        QAccessibleWidget::doAction(actionName);
}
