// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tilemaps.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Drives the tile maps without a window: a palette pass numbers palette cells, pick turns one of
// them into the selected fragment, toggle puts that fragment on the field map or empties the cell,
// and the field passes hand the stored numbers to a callback. A fragment therefore has to be
// numbered and picked before a toggle can place it. Cells are given column first, and 0 is an
// empty cell. Field counts are inclusive, so a count of 3 covers columns 0 to 3.
struct Drawn {
    int col, row, number;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

TEST(TileMaps, StartsEmpty) {
    TileMaps maps;
    EXPECT_EQ(maps.SelectedFragment(), 0);
    EXPECT_EQ(maps.PaletteMap(0, 0), 0);
    EXPECT_EQ(maps.FieldMap(500, 500), 0);
}

TEST(TileMaps, PaletteFillsDownTheColumns) {
    struct Row {
        int n, col, row;
    };
    // A column holds 15 fragments counted from 1, so the column is (n - 1) / 15 and the row (n -
    // 1) % 15: 15 ends column 0, 16 opens column 1, and 400 gives 399 = 26 * 15 + 9.
    for (const Row r : {Row{1, 0, 0}, Row{15, 0, 14}, Row{16, 1, 0}, Row{25, 1, 9}, Row{75, 4, 14},
                        Row{76, 5, 0}, Row{400, 26, 9}}) {
        const TileMaps::Cell cell = TileMaps::paletteCell(r.n);
        EXPECT_EQ(cell.col, r.col) << r.n;
        EXPECT_EQ(cell.row, r.row) << r.n;
    }
}

TEST(TileMaps, PalettePassDrawsAndNumbersInOrder) {
    TileMaps maps;
    std::vector<Drawn> drawn;
    maps.palettePass(25, [&](int k, TileMaps::Cell c) { drawn.push_back({c.col, c.row, k}); });
    ASSERT_EQ(drawn.size(), 25u);
    EXPECT_EQ(drawn.front(), (Drawn{0, 0, 1}));
    EXPECT_EQ(drawn[15], (Drawn{1, 0, 16}));
    EXPECT_EQ(drawn.back(), (Drawn{1, 9, 25}));
    EXPECT_EQ(maps.PaletteMap(0, 14), 15);
    EXPECT_EQ(maps.PaletteMap(1, 9), 25);
    EXPECT_EQ(maps.PaletteMap(1, 10), 0);
}

TEST(TileMaps, ResetSparesColumnZeroAndRowZero) {
    TileMaps maps;
    maps.palettePass(25, [](int, TileMaps::Cell) {});
    // With counts of 1 x 1 only cell (1, 1), which held 17, is emptied; its neighbours keep their
    // numbers.
    maps.resetPalette(1, 1);  // the field's first counts: 1 x 1
    EXPECT_EQ(maps.PaletteMap(1, 1), 0);
    EXPECT_EQ(maps.PaletteMap(0, 1), 2);
    EXPECT_EQ(maps.PaletteMap(1, 0), 16);
    EXPECT_EQ(maps.PaletteMap(1, 2), 18);
    // A smaller split after a reset keeps the later cells of the larger one.
    maps.resetPalette(0, 0);
    // The second pass rewrites rows 0 to 3 only, so the 5 in row 4 is still the one from the pass
    // of 25.
    maps.palettePass(4, [](int, TileMaps::Cell) {});
    EXPECT_EQ(maps.PaletteMap(0, 3), 4);
    EXPECT_EQ(maps.PaletteMap(0, 4), 5);
}

TEST(TileMaps, PickTakesThePaletteEntry) {
    TileMaps maps;
    EXPECT_EQ(maps.pick(0, 0), 0);
    maps.palettePass(8, [](int, TileMaps::Cell) {});
    EXPECT_EQ(maps.pick(0, 7), 8);
    EXPECT_EQ(maps.SelectedFragment(), 8);
    // Picking an unnumbered cell drops the selection instead of keeping fragment 8.
    EXPECT_EQ(maps.pick(2, 0), 0);
    EXPECT_EQ(maps.SelectedFragment(), 0);
    EXPECT_EQ(maps.pick(-1, 600), 0);
}

TEST(TileMaps, ToggleSwitchesBetweenPlacedAndEmpty) {
    TileMaps maps;
    maps.palettePass(8, [](int, TileMaps::Cell) {});
    maps.pick(0, 2);
    EXPECT_TRUE(maps.toggle(2, 1));
    EXPECT_EQ(maps.FieldMap(2, 1), 3);
    maps.pick(0, 5);  // removal ignores the picked fragment
    EXPECT_FALSE(maps.toggle(2, 1));
    EXPECT_EQ(maps.FieldMap(2, 1), 0);
    EXPECT_TRUE(maps.toggle(2, 1));
    EXPECT_EQ(maps.FieldMap(2, 1), 6);
}

TEST(TileMaps, PlacingNothingLeavesTheCellEmpty) {
    TileMaps maps;
    // Nothing is selected, so the toggle stores 0 and still returns true; the cell stays empty,
    // and the next toggle counts as a placement again.
    EXPECT_TRUE(maps.toggle(0, 0));
    EXPECT_EQ(maps.FieldMap(0, 0), 0);
    EXPECT_TRUE(maps.toggle(0, 0));
}

TEST(TileMaps, ClearReachesOneBeyondTheCounts) {
    TileMaps maps;
    maps.palettePass(1, [](int, TileMaps::Cell) {});
    maps.pick(0, 0);
    for (auto [c, r] :
         std::initializer_list<std::pair<int, int>>{{0, 0}, {3, 2}, {4, 2}, {3, 3}, {5, 0}})
        maps.toggle(c, r);
    int visited = 0;
    maps.clearField(3, 2, [&](TileMaps::Cell) { ++visited; });
    // Columns 0 to 3 and rows 0 to 2 are visited, empty cells included.
    EXPECT_EQ(visited, 4 * 3);
    EXPECT_EQ(maps.FieldMap(0, 0), 0);
    EXPECT_EQ(maps.FieldMap(3, 2), 0);
    EXPECT_EQ(maps.FieldMap(4, 2), 1);
    EXPECT_EQ(maps.FieldMap(3, 3), 1);
    EXPECT_EQ(maps.FieldMap(5, 0), 1);
}

TEST(TileMaps, FieldPassSkipsNumbersFromOneHundred) {
    TileMaps maps;
    maps.palettePass(150, [](int, TileMaps::Cell) {});
    auto place = [&](int fragment, int col, int row) {
        const TileMaps::Cell cell = TileMaps::paletteCell(fragment);
        maps.pick(cell.col, cell.row);
        maps.toggle(col, row);
    };
    place(99, 0, 0);
    place(100, 1, 0);
    place(150, 1, 1);
    std::vector<Drawn> drawn;
    maps.fieldPass(1, 1, [&](TileMaps::Cell c, int v) { drawn.push_back({c.col, c.row, v}); });
    // The cells holding 100 and 150 are left out, while the empty cell (0, 1) is still reported
    // with 0.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{0, 0, 99}, {0, 1, 0}}));
    int rendered = 0;
    // This walk has no limit on the number, so it reports the two fragments that fieldPass
    // skipped.
    maps.forEachFieldCell(1, 1, [&](TileMaps::Cell, int v) { rendered += v; });
    EXPECT_EQ(rendered, 99 + 100 + 150);
}

TEST(TileMaps, PassesStayInsideTheMaps) {
    TileMaps maps;
    int last = 0;
    maps.fieldPass(100000, 0, [&](TileMaps::Cell c, int) { last = c.col; });
    EXPECT_EQ(last, TileMaps::MaxFieldCells);
    maps.resetPalette(100000, 100000);
    // False here means the column is off the map, though toggle returns the same for a removal.
    EXPECT_FALSE(maps.toggle(501, 0));
    EXPECT_EQ(maps.FieldMap(501, 0), 0);
}

}  // namespace
