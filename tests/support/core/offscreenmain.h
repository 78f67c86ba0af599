// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every test program's main does: tests run on the offscreen platform, with the
// application object of the layer they test.
#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace offscreenmain {

// The offscreen platform reports every window call it has no use for; keep the rest.
inline void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// `listener`, when given, hears every test after GoogleTest's own printer has been set up, so
// a failure it adds as a test ends is printed with that test.
template <typename Application>
int run(int argc, char** argv, ::testing::TestEventListener* listener = nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreenNotes);
    ::testing::InitGoogleTest(&argc, argv);
    if (listener) ::testing::UnitTest::GetInstance()->listeners().Append(listener);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace offscreenmain
