// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fieldsize.h"

#include "mapeditor/tilemaps.h"
#include "toolkit/core/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts toward zero, so a partial step or a remainder is dropped and never rounded up: 100 / 7 =
// 14.28 becomes 14.
double whole(double value) {
    return std::trunc(value);
}

}  // namespace

void FieldSize::determine(const Inputs& in) {
    mStepWidth = whole(numbers::divide(in.sheetWidth, in.columns));
    mStepHeight = whole(numbers::divide(in.sheetHeight, in.rows));

    // n steps fit the grid; every step gives up one pixel to the grid line.
    const double n = whole(numbers::divide(in.gridWidth, mStepWidth));
    const double m = whole(numbers::divide(in.gridHeight, mStepHeight));
    // A grid 900 wide with a step of 32 holds n = 28 steps, and the maximum is 28 * 32 - 28 = 868.
    mMaxFieldWidth = n * mStepWidth - n;
    mMaxFieldHeight = m * mStepHeight - m;

    mFieldWidth = in.wantedWidth < mMaxFieldWidth ? in.wantedWidth : mMaxFieldWidth;
    mFieldHeight = in.wantedHeight < mMaxFieldHeight ? in.wantedHeight : mMaxFieldHeight;
    // Cutting to whole steps comes after the limit, so a wanted 1000 held to 868 ends as 27 * 32 =
    // 864, one step fewer than fit the grid.
    mFieldWidth = whole(mFieldWidth / mStepWidth) * mStepWidth;
    mFieldHeight = whole(mFieldHeight / mStepHeight) * mStepHeight;
}

QString FieldSize::maxText() const {
    return numbers::numberText(mMaxFieldWidth) + QLatin1Char('x') +
           numbers::numberText(mMaxFieldHeight);
}

QString FieldSize::realText() const {
    return numbers::numberText(mFieldWidth) + QLatin1Char('x') + numbers::numberText(mFieldHeight);
}

int FieldSize::countOf(double size, double step) {
    if (step == 0) return 1;  // never determined
    const double count = numbers::roundHalfEven(whole(size / step));
    // The limits are applied while the count is still a double, because converting an out-of-range
    // double to int is undefined.
    return static_cast<int>(std::clamp(count, 1.0, double(TileMaps::MaxFieldCells)));
}

int FieldSize::pixels(double size) {
    const double rounded = numbers::roundHalfEven(size);
    return static_cast<int>(std::clamp(rounded, 0.0, 2147483647.0));
}
