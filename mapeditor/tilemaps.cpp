// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tilemaps.h"

// Keeps both maps as flat vectors of 501 * 501 zeros, column first, so cell (2, 3) is element 2 *
// 501 + 3 = 1005; pick() stores the number that toggle() later writes into an empty field cell.
TileMaps::TileMaps() : mPaletteMap(MapSize * MapSize, 0), mFieldMap(MapSize * MapSize, 0) {}

void TileMaps::resetPalette(int fieldColumns, int fieldRows) {
    // Capped at 500, the last index along a side of the map; a count below 1 empties nothing.
    const int lastCol = std::min(fieldColumns, MaxFieldCells);
    const int lastRow = std::min(fieldRows, MaxFieldCells);
    for (int i = 1; i <= lastCol; ++i)
        for (int j = 1; j <= lastRow; ++j) mPaletteMap[at(i, j)] = 0;
}

int TileMaps::pick(int col, int row) {
    mSelectedFragment = PaletteMap(col, row);
    return mSelectedFragment;
}

bool TileMaps::toggle(int col, int row) {
    if (!inMap(col, row)) return false;
    int& cell = mFieldMap[at(col, row)];
    if (cell == 0) {
        cell = mSelectedFragment;
        return true;
    }
    cell = 0;
    return false;
}
