// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/lastinput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

QPointer<LastInput> gWatcher;
bool gKeyboard = false;

}  // namespace

LastInput::LastInput(QObject* parent) : QObject(parent) {}

void LastInput::watch() {
    if (gWatcher || !QCoreApplication::instance()) return;
    gKeyboard = false;
    gWatcher = new LastInput(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gWatcher);
}

bool LastInput::wasKeyboard() {
    return gKeyboard;
}

bool LastInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // A shortcut is matched before its key press is delivered, and a matched one is
        // never delivered: the override query is the first the application sees of it.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            gKeyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            gKeyboard = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
