#include "toolkit/guardedapplication.h"

#include "toolkit/guard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    guard::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
