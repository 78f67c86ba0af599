// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/entry.h"
#include "toolkit/desktop/accessibility.h"
#include "toolkit/desktop/guardedapplication.h"
#include "toolkit/widgets/tapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// The studio keeps no log and shows every failure in a box of its own; what Qt and the picture
// libraries would print about a broken file is not for the terminal. Only a fatal message,
// the last word before the program stops (no display to connect to, say), is printed.
void dropMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "pelmora: %s\n", qPrintable(message));
}

bool platformChosen(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Windows and menus open at absolute screen points, which a Wayland client cannot ask
    // for: use the X server (XWayland on a Wayland desktop) unless a platform was chosen.
    if (!platformChosen(argc, argv)) {
        if (qEnvironmentVariableIsSet("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
            std::fprintf(stderr,
                         "pelmora: this Wayland session has no X server (XWayland), which the "
                         "studio needs to place its windows; enable XWayland or start an X "
                         "session.\n");
            return 2;
        } else {
            std::fprintf(stderr,
                         "pelmora: no graphical display found (DISPLAY is not set).\n"
                         "Start the studio from a desktop session, or under a virtual display:\n"
                         "  xvfb-run -a ./pelmora\n");
            return 2;
        }
    }
    qInstallMessageHandler(dropMessage);
    // The studio keeps nothing between runs, but Qt's file dialog saves its folder history in
    // Qt's own settings (QtProject.conf under ~/.config) when it closes. They go to a folder of
    // this run instead, removed when the studio ends: the dialog still offers the folders of
    // this run. The folder is made in the session's runtime folder, which the system empties
    // when the author logs out, so that not even a killed studio leaves it for long. Without
    // one they go nowhere (no folder can be made in /dev/null).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString parent =
        !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    const QTemporaryDir qtSettings(parent + QStringLiteral("/pelmora-qt-XXXXXX"));
    const QString settingsPath =
        qtSettings.isValid() ? qtSettings.path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsPath);
    GuardedApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    accessibility::install();
    TApplication application;
    CreateStartupWindows(application);
    return application.Run();
}
