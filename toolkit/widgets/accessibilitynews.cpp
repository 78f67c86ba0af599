// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/accessibilitynews.h"

#include <QAccessible>

namespace accessibilitynews {
namespace {
// Builds Qt accessibility events on the stack and sends them through tell, which runs the one
// process-wide observer before Qt's own update. The observer sits in a function-local static, so
// it exists from its first use on.
std::function<void(QAccessibleEvent&)>& observer() {
    static std::function<void(QAccessibleEvent&)> current;
    return current;
}
}  // namespace

void tell(QAccessibleEvent& event) {
    if (observer()) observer()(event);
    QAccessible::updateAccessibility(&event);
}

void focus(QObject* object, int child) {
    QAccessibleEvent event(object, QAccessible::Focus);
    // A negative child leaves the event on the object itself; 0 already names the first child.
    if (child >= 0) event.setChild(child);
    tell(event);
}

void words(QObject* object, const QString& now, int child) {
    QAccessibleTextUpdateEvent event(object, 0, QString(), now);
    if (child >= 0) event.setChild(child);
    tell(event);
}

void setObserver(std::function<void(QAccessibleEvent&)> observer_) {
    observer() = std::move(observer_);
}

}  // namespace accessibilitynews
