// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/guardedapplication.h"

#include "toolkit/desktop/russianqt.h"
#include "toolkit/desktop/studiostyle.h"
#include "toolkit/widgets/designfont.h"
#include "toolkit/widgets/guard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication takes ownership of the style.
    setStyle(new StudioStyle);
    installDesignFont();
    installRussianQtTranslation();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when an exception leaves the handler before the assignment, so an event that
    // failed is reported as not handled.
    bool handled = false;
    guard::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
