#include "shell/entry.h"
#include "toolkit/accessibility.h"
#include "toolkit/guardedapplication.h"
#include "toolkit/tapplication.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Without a display Qt would abort with a terse message; say what is needed instead.
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY") ||
                            qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                            qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fprintf(stderr,
                     "pelmora: no graphical display found (DISPLAY is not set).\n"
                     "Start the studio from a desktop session, or under a virtual display:\n"
                     "  xvfb-run -a ./pelmora\n");
        return 2;
    }
    GuardedApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    accessibility::install();
    TApplication application;
    CreateStartupWindows(application);
    return application.Run();
}
