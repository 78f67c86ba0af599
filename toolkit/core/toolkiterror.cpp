// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/toolkiterror.h"

// Keeps the message twice: as UTF-8 for what(), and as the original QString for message().
ToolkitError::ToolkitError(const QString& message)
    : std::runtime_error(message.toStdString()), mMessage(message) {}

DivisionByZeroError::DivisionByZeroError() : ToolkitError(QStringLiteral("Деление на ноль")) {}
