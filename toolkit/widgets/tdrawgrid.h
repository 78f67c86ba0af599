// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A grid that draws no cell content of its own: a white background with one-pixel grid lines
// after every cell, no fixed rows or columns, no scroll bars. Whatever is drawn into its Canvas
// stays across ordinary repaints; hiding the grid and showing it again erases it to background
// and grid lines, and so does any change of counts, cell sizes or the grid's own size.
// An erased canvas is only built when it is drawn on, read or painted, and a grid that is not
// on screen (its window hidden included) gives its canvas back: the next showing erases it.
#pragma once

#include "toolkit/core/tcanvas.h"
#include "toolkit/core/trect.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TDrawGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
public:
    static constexpr int GridLineWidth = 1;

    explicit TDrawGrid(QWidget* parent = nullptr);

    int ColCount() const { return mColCount; }
    // A count below 1 is taken as 1.
    void setColCount(int count);
    int RowCount() const { return mRowCount; }
    void setRowCount(int count);
    int DefaultColWidth() const { return mColWidth; }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return mRowHeight; }
    void setDefaultRowHeight(int height);

    // The selected cell; starts at the top-left one.
    int Col() const { return mCol; }
    int Row() const { return mRow; }

    // The cell's rectangle in the grid's own pixels, or an empty rectangle for a cell that is
    // not shown: beyond the counts, or starting outside the grid's area.
    TRect CellRect(int col, int row) const;
    // The cell under a point of the grid, false where there is none.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    TCanvas& Canvas();
    const QImage& picture() const;
    // Whether the canvas is built now (it is built again on demand), for tests of its release.
    bool holdsCanvas() const { return !mPicture.isNull(); }

signals:
    // Every press on a cell, the one already selected included.
    void SelectCell(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void erase();
    void buildCanvas() const;
    void releaseCanvas() const;

    int mColCount = 5;
    int mRowCount = 5;
    int mColWidth = 64;
    int mRowHeight = 24;
    int mCol = 0;
    int mRow = 0;
    bool mHidden = false;
    // Null while erased and not yet built.
    mutable QImage mPicture;
    TCanvas mCanvas;
    // The window whose hiding releases the canvas.
    mutable QPointer<QWidget> mWatchedWindow;
};
