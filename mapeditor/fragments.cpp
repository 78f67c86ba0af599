// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fragments.h"

#include "toolkit/core/numbers.h"

#include <algorithm>

// Turns each fragment number into a column and row of equal rectangles: with 7 columns, fragment 8
// opens the second row. A sheet 100 wide then gets 14-pixel columns and leaves 2 pixels uncovered.
// The limits allow 400 entries, within the table's 501.
void Fragments::split(int sheetWidth, int sheetHeight, int columns, int rows) {
    columns = std::clamp(columns, 1, MaxColumns);
    rows = std::clamp(rows, 1, MaxRows);
    mFragmentCount = columns * rows;
    mFragmentWidth = static_cast<int>(numbers::roundedQuotient(sheetWidth, columns));
    mFragmentHeight = static_cast<int>(numbers::roundedQuotient(sheetHeight, rows));
    for (int k = 1; k <= mFragmentCount; ++k) {
        const int c = (k - 1) % columns;
        const int r = (k - 1) / columns;
        mFragmentRects[k] = Rect(mFragmentWidth * c, mFragmentHeight * r, mFragmentWidth * (c + 1),
                                 mFragmentHeight * (r + 1));
    }
}
