// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fragment table: how the tile sheet is cut into equal fragments, numbered from 1 row by
// row as one reads the sheet. Fragment numbers are what palettes, field and render store.
#pragma once

#include "toolkit/core/trect.h"

#include <array>

class Fragments {
public:
    // Entries 0..500; entry 0 is never written and stands for "no fragment", so every copy
    // from it draws nothing.
    static constexpr int TableSize = 501;
    static constexpr int MaxColumns = 20;
    static constexpr int MaxRows = 20;

    int FragmentCount() const { return mFragmentCount; }
    int FragmentWidth() const { return mFragmentWidth; }
    int FragmentHeight() const { return mFragmentHeight; }
    // The rectangle of fragment k in sheet pixels; a number outside the table gives the empty
    // rectangle, like fragment 0.
    TRect FragmentRects(int k) const {
        return k >= 0 && k < TableSize ? mFragmentRects[k] : TRect{};
    }

    // Cuts a sheet of the given size into columns x rows fragments (each 1..20). The fragment
    // size is the quotient rounded halves-to-even, so the rectangles may overhang the sheet or
    // leave a strip uncovered. Only entries 1..columns*rows are rewritten: entries of an
    // earlier, larger split stay.
    void split(int sheetWidth, int sheetHeight, int columns, int rows);

private:
    int mFragmentCount = 0;
    int mFragmentWidth = 0;
    int mFragmentHeight = 0;
    std::array<TRect, TableSize> mFragmentRects{};
};
