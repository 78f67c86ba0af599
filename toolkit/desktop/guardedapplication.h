// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt application object of the studio. Handlers are guarded one by one (guard.h); this is
// the safety net for an error that escapes an event handler anyway: it is shown in the error
// box instead of ending the program. It also gives the studio its face and Qt's texts in
// Russian, for the program and its tests alike.
#pragma once

#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
