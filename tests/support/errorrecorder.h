// Replaces the default error box while alive and keeps every message it would have shown.
#pragma once

#include "tests/support/qtprinters.h"

#include <QStringList>

class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const QStringList& messages() const { return mMessages; }
    void clear() { mMessages.clear(); }

private:
    QStringList mMessages;
};
