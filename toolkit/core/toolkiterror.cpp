#include "toolkit/core/toolkiterror.h"

ToolkitError::ToolkitError(const QString& message)
    : std::runtime_error(message.toStdString()), mMessage(message) {}

DivisionByZeroError::DivisionByZeroError() : ToolkitError(QStringLiteral("Деление на ноль")) {}
