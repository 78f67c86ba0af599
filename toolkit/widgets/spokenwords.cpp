// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/spokenwords.h"

#include <QAccessible>

// Sends Qt a text update at position 0 with empty old text; a negative child leaves the event on
// the object itself.
void spokenwords::announce(QObject* object, const QString& now, int child) {
    QAccessibleTextUpdateEvent event(object, 0, QString(), now);
    if (child >= 0) event.setChild(child);
    QAccessible::updateAccessibility(&event);
}
