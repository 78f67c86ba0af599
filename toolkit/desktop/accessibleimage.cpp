// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessibleimage.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/timage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

// Gives the first choice with that name, or null when there is none. The pointer refers into the
// list keyChoices() gives, so callers use it at once and do not keep it.
const TImage::KeyChoice* choiceNamed(const TImage* image, const QString& name) {
    for (const TImage::KeyChoice& choice : image->keyChoices())
        if (choice.name == name) return &choice;
    return nullptr;
}

}  // namespace

AccessibleImage::AccessibleImage(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

TImage* AccessibleImage::image() const {
    return static_cast<TImage*>(widget());
}

// A current choice wins over a description set on the widget; while it is empty, both queries get
// Qt's usual answer.
QString AccessibleImage::text(QAccessible::Text t) const {
    // The current choice is the value; screen readers speak it as the description.
    if ((t == QAccessible::Value || t == QAccessible::Description) &&
        !image()->accessibleValue().isEmpty())
        return image()->accessibleValue();
    QString value = QAccessibleWidget::text(t);
    // An image nobody named still has something to be announced by.
    if (t == QAccessible::Name && value.isEmpty()) value = QStringLiteral("Изображение");
    return value;
}

QAccessible::State AccessibleImage::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = image()->focusPolicy() != Qt::NoFocus;
    return s;
}

// With several base classes each interface sits at its own address, so the cast to the exact base
// must come before the pointer turns into void*. Text is offered only while there is a value to
// read.
void* AccessibleImage::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    if (type == QAccessible::TextInterface && !image()->accessibleValue().isEmpty())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleImage::imageDescription() const {
    return text(QAccessible::Description);
}

// The picture's own size; a control without a picture shows none.
QString AccessibleImage::valueText() const {
    return image()->accessibleValue();
}

// Without a picture this is the invalid QSize(), -1 by -1, not 0 by 0.
QSize AccessibleImage::imageSize() const {
    return image()->hasPicture() ? image()->picture().size() : QSize();
}

QPoint AccessibleImage::imagePosition() const {
    return image()->mapToGlobal(QPoint(0, 0));
}

// A picker's click in its middle chooses nothing; its choices are the actions instead.
QStringList AccessibleImage::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // The press and the named choices exclude each other. doAction() tests the same condition, so
    // the two must change together.
    if (image()->keyChoices().isEmpty()) return names << pressAction();
    for (const TImage::KeyChoice& choice : image()->keyChoices()) names << choice.name;
    return names;
}

// Choices are looked up first, then the press; other names, such as Qt's own focus action, go to
// the base class.
void AccessibleImage::doAction(const QString& actionName) {
    if (const TImage::KeyChoice* choice = choiceNamed(image(), actionName)) {
        // Posted, like a click: the key as the keyboard gives it to the focused control.
        QCoreApplication::postEvent(image(), new QKeyEvent(QEvent::KeyPress, choice->key, {}));
        // Both events are on the heap because postEvent() takes ownership, and their equal
        // priority keeps the press ahead of the release.
        QCoreApplication::postEvent(image(), new QKeyEvent(QEvent::KeyRelease, choice->key, {}));
    } else if (actionName == pressAction() && image()->keyChoices().isEmpty()) {
        accessibility::postClick(image(), image()->rect().center());
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList AccessibleImage::keyBindingsForAction(const QString& actionName) const {
    if (const TImage::KeyChoice* choice = choiceNamed(image(), actionName))
        return {QKeySequence(choice->key).toString()};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
