// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one error type of the studio's toolkit. Every failure the author should see (a file
// that cannot be read or written, a picture that is not valid, an arithmetic fault) is thrown
// as a ToolkitError; the handler guard (guard.h) catches it and shows it in the error box.
#pragma once

#include <QString>
#include <stdexcept>

class ToolkitError : public std::runtime_error {
public:
    explicit ToolkitError(const QString& message);

    const QString& message() const { return mMessage; }

private:
    QString mMessage;
};

// Raised by arithmetic the studio reports as an error instead of producing inf or garbage.
class DivisionByZeroError : public ToolkitError {
public:
    DivisionByZeroError();
};
