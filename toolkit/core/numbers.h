// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number rules shared by every part of the studio.
#pragma once

#include <QString>
#include <cstdint>

namespace numbers {

// Nearest integer, halves to the even neighbour: 12.5 -> 12, 13.5 -> 14.
double roundHalfEven(double value);

// Shortest decimal text with up to 15 significant digits: 20, -3, 0.5, 1.25.
QString numberText(double value);

// value / divisor as a real division; a zero divisor raises DivisionByZeroError.
double divide(double value, double divisor);

// roundHalfEven(value / divisor) as a 64-bit integer; a zero divisor raises
// DivisionByZeroError, a result beyond 64 bits raises ToolkitError.
std::int64_t roundedQuotient(double value, double divisor);

}  // namespace numbers
