// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/numbers.h"

#include "toolkit/core/toolkiterror.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace numbers {

double roundHalfEven(double value) {
    // The default rounding mode is to nearest, ties to even.
    return std::nearbyint(value);
}

QString numberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return QString::fromLatin1(text);
}

double divide(double value, double divisor) {
    if (divisor == 0) throw DivisionByZeroError();
    return value / divisor;
}

std::int64_t roundedQuotient(double value, double divisor) {
    const double rounded = roundHalfEven(divide(value, divisor));
    if (!(rounded >= -9.2e18 && rounded <= 9.2e18))
        throw ToolkitError(QStringLiteral("Переполнение при целочисленном делении"));
    return static_cast<std::int64_t>(rounded);
}

}  // namespace numbers
