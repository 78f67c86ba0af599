// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/busycursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {
int gDepth = 0;
}

BusyCursor::BusyCursor(Catchup catchup) {
    if (gDepth++ > 0) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The work that follows keeps the event loop from running until it ends.
    if (catchup == Catchup::Windows)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyCursor::~BusyCursor() {
    if (--gDepth > 0) return;
    QGuiApplication::restoreOverrideCursor();
}

int BusyCursor::depth() {
    return gDepth;
}
