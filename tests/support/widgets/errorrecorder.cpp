// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/widgets/errorrecorder.h"

#include "toolkit/widgets/guard.h"

#include <QCursor>
#include <QGuiApplication>

ErrorRecorder::ErrorRecorder() {
    guard::setErrorReporter([this](const QString& message) {
        mMessages << message;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Appended once per message, so both lists share an index.
        mOverrideCursors << (cursor ? int(cursor->shape()) : -1);
    });
}

ErrorRecorder::~ErrorRecorder() {
    // The installed lambda holds this, so it must be gone before the two lists are destroyed.
    guard::setErrorReporter({});
}
