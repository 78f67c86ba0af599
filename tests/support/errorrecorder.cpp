/*
 * Collects guard's error messages through a reporter holding this, which the destructor replaces.
 */
#include "tests/support/errorrecorder.h"

#include "toolkit/guard.h"

ErrorRecorder::ErrorRecorder() {
    guard::setErrorReporter([this](const QString& message) { mMessages << message; });
}

ErrorRecorder::~ErrorRecorder() {
    guard::setErrorReporter({});
}
