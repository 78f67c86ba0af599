/*
 * Sets up the application's style, font and Qt translation, then passes each event through
 * guard::run.
 */
#include "toolkit/guardedapplication.h"

#include "toolkit/designfont.h"
#include "toolkit/guard.h"
#include "toolkit/russianqt.h"
#include "toolkit/studiostyle.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new StudioStyle);
    installDesignFont();
    installRussianQtTranslation();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Remains false if the handler throws before giving its result.
    bool handled = false;
    guard::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
