// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette and field maps: which fragment number each palette cell picks and each field cell
// holds, and the fragment picked last. Number 0 is "none" everywhere. The passes here decide
// what goes where; drawing is left to the caller's function.
#pragma once

#include <algorithm>
#include <vector>

class TileMaps {
public:
    // Both maps are indexed [column][row], 0..500 each way.
    static constexpr int MapSize = 501;
    // Field grids are kept to this many columns and rows so that the passes, which reach one
    // column and one row beyond the last cell, stay inside the maps.
    static constexpr int MaxFieldCells = 500;
    // Palettes fill downwards, a column at a time, wrapping at the first palette's row count.
    static constexpr int PaletteRows = 15;
    // Field cells holding this number or more are left undrawn by the field pass.
    static constexpr int FieldPassLimit = 100;

    struct Cell {
        int col;
        int row;
    };

    TileMaps();

    int PaletteMap(int col, int row) const {
        return inMap(col, row) ? mPaletteMap[at(col, row)] : 0;
    }
    int FieldMap(int col, int row) const { return inMap(col, row) ? mFieldMap[at(col, row)] : 0; }
    int SelectedFragment() const { return mSelectedFragment; }

    // Palette cell number n (from 1).
    static Cell paletteCell(int n) { return Cell{(n - 1) / PaletteRows, (n - 1) % PaletteRows}; }

    // Empties PaletteMap[1..columns][1..rows] of the field's current counts; column 0 and row 0
    // keep their entries, as the split has always done.
    void resetPalette(int fieldColumns, int fieldRows);

    // For fragments 1..count in order: draw(k, cell), then PaletteMap[cell] := k.
    template <class Draw>
    void palettePass(int fragmentCount, Draw&& draw) {
        for (int k = 1; k <= fragmentCount; ++k) {
            const Cell cell = paletteCell(k);
            draw(k, cell);
            if (inMap(cell.col, cell.row)) mPaletteMap[at(cell.col, cell.row)] = k;
        }
    }

    // Picks the fragment of a palette cell; an empty cell picks none (0).
    int pick(int col, int row);

    // Selecting a field cell: an empty one receives the picked fragment (returns true, the
    // caller draws it), an occupied one is emptied (returns false, the caller blanks it).
    bool toggle(int col, int row);

    // Empties field cells 0..columns x 0..rows, bounds included; draw(cell) runs for each.
    template <class Draw>
    void clearField(int fieldColumns, int fieldRows, Draw&& draw) {
        const int lastCol = std::clamp(fieldColumns, 0, MaxFieldCells);
        const int lastRow = std::clamp(fieldRows, 0, MaxFieldCells);
        for (int i = 0; i <= lastCol; ++i)
            for (int j = 0; j <= lastRow; ++j) {
                mFieldMap[at(i, j)] = 0;
                draw(Cell{i, j});
            }
    }

    // Redraws field cells 0..columns x 0..rows, bounds included: draw(cell, number) for every
    // cell holding a number below 100.
    template <class Draw>
    void fieldPass(int fieldColumns, int fieldRows, Draw&& draw) const {
        const int lastCol = std::clamp(fieldColumns, 0, MaxFieldCells);
        const int lastRow = std::clamp(fieldRows, 0, MaxFieldCells);
        for (int i = 0; i <= lastCol; ++i)
            for (int j = 0; j <= lastRow; ++j) {
                const int v = mFieldMap[at(i, j)];
                if (v < FieldPassLimit) draw(Cell{i, j}, v);
            }
    }

    // Every field cell 0..columns x 0..rows, bounds included, with its number (the render).
    template <class Visit>
    void forEachFieldCell(int fieldColumns, int fieldRows, Visit&& visit) const {
        const int lastCol = std::clamp(fieldColumns, 0, MaxFieldCells);
        const int lastRow = std::clamp(fieldRows, 0, MaxFieldCells);
        for (int i = 0; i <= lastCol; ++i)
            for (int j = 0; j <= lastRow; ++j) visit(Cell{i, j}, mFieldMap[at(i, j)]);
    }

private:
    static bool inMap(int col, int row) {
        return col >= 0 && col < MapSize && row >= 0 && row < MapSize;
    }
    static int at(int col, int row) { return col * MapSize + row; }

    std::vector<int> mPaletteMap;
    std::vector<int> mFieldMap;
    int mSelectedFragment = 0;
};
