// The Qt application object of the studio. Handlers are guarded one by one (guard.h); this is
// the safety net for an error that escapes an event handler anyway: it is shown in the error
// box instead of ending the program.
#pragma once

#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
