// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tdrawgrid.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks TDrawGrid through its cell rectangles, its kept picture and its clicks. Tests draw by
// copying a red pixel onto Canvas(), then read picture() for what the grid holds or grab() for
// what the widget paints. What is drawn lasts through repaints but is erased when the grid appears
// on screen, so the order of drawing, showing and hiding decides what each test sees.
constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kRed = 0xffff0000u;

class DrawGridTest : public ::testing::Test {
protected:
    // 5 columns of 15 pixels, each with a line of 1, take 80 of the 89 pixels, and 15 rows take
    // 240 of 249, so all cells are shown with a margin to spare. The grid must be on screen before
    // a test draws, since appearing erases the picture.
    DrawGridTest() {
        grid.setGeometry(0, 0, 89, 249);
        grid.setColCount(5);
        grid.setRowCount(15);
        grid.setDefaultColWidth(15);
        grid.setDefaultRowHeight(15);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Stretches a single red pixel over the whole cell, so any pixel inside it can be tested
    // afterwards.
    void paintRed(int col, int row) {
        QImage red(1, 1, QImage::Format_RGB32);
        red.fill(kRed);
        QImage source = red;
        TCanvas canvas(&source);
        grid.Canvas().CopyRect(grid.CellRect(col, row), canvas, Rect(0, 0, 1, 1));
    }
    TDrawGrid grid;
};

TEST_F(DrawGridTest, CellsSitBetweenOnePixelLines) {
    EXPECT_EQ(grid.CellRect(0, 0), Bounds(0, 0, 15, 15));
    // Cells repeat every 16 pixels, 15 and a line: column 1 starts at 16 and row 2 at 32. Pixel 14
    // is thus the last of column 0, and 15 is the line.
    EXPECT_EQ(grid.CellRect(1, 2), Bounds(16, 32, 15, 15));
    EXPECT_EQ(grid.CellRect(4, 14), Bounds(64, 224, 15, 15));
    EXPECT_NE(grid.picture().pixel(15, 3), kWhite);  // a grid line
    EXPECT_EQ(grid.picture().pixel(14, 3), kWhite);
}

TEST_F(DrawGridTest, CellsNotShownAreEmpty) {
    EXPECT_TRUE(grid.CellRect(5, 0).isEmpty());
    EXPECT_TRUE(grid.CellRect(0, 15).isEmpty());
    EXPECT_TRUE(grid.CellRect(-1, 0).isEmpty());
    grid.setColCount(10);  // columns 6.. start beyond the 89 pixels
    // Column 5 starts at 5 x 16 = 80 and is partly visible, so it has a rectangle; column 6 would
    // start at 96.
    EXPECT_FALSE(grid.CellRect(5, 0).isEmpty());
    EXPECT_TRUE(grid.CellRect(6, 0).isEmpty());
}

TEST_F(DrawGridTest, CountBelowOneIsOne) {
    grid.setColCount(0);
    grid.setRowCount(-3);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_FALSE(grid.CellRect(0, 0).isEmpty());
}

// Uses a grid of its own, because the fixture changes these values.
TEST(DrawGridDefaults, FiveByFiveCells) {
    TDrawGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 24);
}

TEST_F(DrawGridTest, DrawingStaysAcrossRepaintsAndHideShowErases) {
    paintRed(1, 1);
    // Pixel (20, 20) lies in cell (1, 1), which covers 16 to 30 both ways.
    EXPECT_EQ(grid.picture().pixel(20, 20), kRed);
    grid.repaint();
    // Lets pending events run, so that a paint arriving late would also be caught if it erased the
    // drawing.
    QTest::qWait(10);
    EXPECT_EQ(grid.picture().pixel(20, 20), kRed);
    EXPECT_EQ(grid.grab().toImage().pixel(20, 20), kRed);
    grid.hide();
    grid.show();
    EXPECT_EQ(grid.picture().pixel(20, 20), kWhite);
}

TEST(DrawGridShowing, WhatWasDrawnBeforeItAppearedIsErased) {
    // A grid on a page that has not been shown yet: drawing into it keeps nothing.
    QWidget page;
    // The page owns the grid and deletes it.
    auto* grid = new TDrawGrid(&page);
    grid->setGeometry(0, 0, 89, 249);
    grid->setDefaultColWidth(15);
    grid->setDefaultRowHeight(15);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(kRed);
    TCanvas source(&red);
    grid->Canvas().CopyRect(grid->CellRect(1, 1), source, Rect(0, 0, 1, 1));
    // Shows that the drawing did arrive, so the white found after the page appears comes from
    // erasing.
    ASSERT_EQ(grid->picture().pixel(20, 20), kRed);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(grid->picture().pixel(20, 20), kWhite);
    // Once on screen it keeps what is drawn, and a page hidden and shown again erases it.
    grid->Canvas().CopyRect(grid->CellRect(1, 1), source, Rect(0, 0, 1, 1));
    grid->repaint();
    EXPECT_EQ(grid->picture().pixel(20, 20), kRed);
    page.hide();
    page.show();
    EXPECT_EQ(grid->picture().pixel(20, 20), kWhite);
}

TEST_F(DrawGridTest, EveryClickSelectsItsCellTheSelectedOneIncluded) {
    // With 16 pixels to a cell, (20, 40) falls in column 1, row 2. The second click there must
    // signal again although the selection doesn't change. The columns end at 80, so the click at
    // 85 hits no cell and adds no signal.
    QSignalSpy spy(&grid, &TDrawGrid::SelectCell);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
    EXPECT_EQ(spy.at(1), spy.at(0));
    EXPECT_EQ(spy.at(2).at(0).toInt(), 0);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 0);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(85, 10));  // right of the last column
    EXPECT_EQ(spy.count(), 3);
}

}  // namespace

namespace {

// A grid on screen and one on a page not shown, both in one window.
TEST(DrawGridCanvas, GivenBackWhileItsWindowIsHiddenAndBuiltAgainErased) {
    QWidget window;
    window.resize(300, 300);
    auto* onScreen = new TDrawGrid(&window);
    auto* page = new QWidget(&window);
    page->setGeometry(100, 0, 100, 260);
    // Hidden explicitly, so showing the window leaves the page hidden until its own show() is
    // called.
    page->hide();
    auto* offScreen = new TDrawGrid(page);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(kRed);
    TCanvas source(&red);
    for (TDrawGrid* grid : {onScreen, offScreen}) {
        grid->setGeometry(0, 0, 89, 249);
        grid->setDefaultColWidth(15);
        grid->setDefaultRowHeight(15);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Nothing drew on the page not shown, so it holds no canvas.
    EXPECT_FALSE(offScreen->holdsCanvas());
    for (TDrawGrid* grid : {onScreen, offScreen}) {
        // Asking for Canvas() is enough to give the grid on the hidden page a canvas, though it
        // has never been on screen.
        grid->Canvas().CopyRect(grid->CellRect(1, 1), source, Rect(0, 0, 1, 1));
        EXPECT_TRUE(grid->holdsCanvas());
        EXPECT_EQ(grid->picture().pixel(20, 20), kRed);
    }

    window.hide();
    EXPECT_FALSE(onScreen->holdsCanvas());
    // The window's hiding must reach this grid too, even though its page was hidden all along.
    EXPECT_FALSE(offScreen->holdsCanvas());

    window.show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Both grids must come back with their lines but without the red cell, and a new drawing must
    // then survive a repaint as before.
    for (TDrawGrid* grid : {onScreen, offScreen}) {
        EXPECT_EQ(grid->grab().toImage().pixel(20, 20), kWhite);
        EXPECT_EQ(grid->picture().pixel(15, 3), 0xffc0c0c0u) << "the grid line after a cell";
        grid->Canvas().CopyRect(grid->CellRect(1, 1), source, Rect(0, 0, 1, 1));
        grid->repaint();
        EXPECT_EQ(grid->grab().toImage().pixel(20, 20), kRed);
    }
}

}  // namespace
