// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Replaces the default error box while alive and keeps every message it would have shown.
#pragma once

#include "tests/support/core/qtprinters.h"

#include <QStringList>

class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const QStringList& messages() const { return mMessages; }
    // The application's override cursor shape when each box would have appeared, -1 for none.
    const QList<int>& overrideCursors() const { return mOverrideCursors; }
    void clear() {
        mMessages.clear();
        mOverrideCursors.clear();
    }

private:
    QStringList mMessages;
    QList<int> mOverrideCursors;
};
