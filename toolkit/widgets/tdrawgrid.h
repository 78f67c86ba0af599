// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A grid that draws no cell content of its own: a white background with one-pixel grid lines
// after every cell, no fixed rows or columns, no scroll bars. Whatever is drawn into its Canvas
// stays across ordinary repaints; hiding the grid and showing it again erases it to background
// and grid lines, and so does any change of counts, cell sizes or the grid's own size.
// An erased canvas is only built when it is drawn on, read or painted, and a grid that is not
// on screen (its window hidden included) gives its canvas back: the next showing erases it.
//
// The keyboard reaches the grid by Tab (a click never takes the focus from where it is). It
// keeps a keyboard cell, Col and Row, that the arrow keys, Home, End, PgUp and PgDn move over
// the cells on screen without selecting anything; Space or Enter selects it as a click on it
// does, and a click moves it to the clicked cell. The grid tells assistive technology where
// the keyboard cell is and when a cell's content or the counts change; what a cell holds is
// read through CellText, which the grid's window supplies, and told with its place (CellWords).
#pragma once

#include "toolkit/core/tcanvas.h"
#include "toolkit/core/trect.h"
#include "toolkit/widgets/keyboardfocus.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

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

    // The keyboard cell: the last one clicked or moved to; starts at the top-left one and is
    // always a cell of the grid.
    int Col() const { return mCol; }
    int Row() const { return mRow; }

    // What a cell holds, in words, for assistive technology ("фрагмент 3", "пусто"); empty
    // where the window says nothing.
    using CellTextSource = std::function<QString(int col, int row)>;
    void setCellText(CellTextSource source) { mCellText = std::move(source); }
    QString CellText(int col, int row) const;
    // The cell's whole words for assistive technology: what it holds, then where it is, from 1
    // ("фрагмент 3, столбец 2, строка 1"), or only where it is ("Столбец 2, строка 1") where the
    // window says nothing. A screen reader speaks them at every move, and an author building a
    // map blind needs the place each time. Empty for a cell beyond the counts.
    QString CellWords(int col, int row) const;
    // Tells assistive technology that the cell now holds something else.
    void CellChanged(int col, int row);
    // Whether the keyboard focus is shown on the grid (it came by the keyboard).
    bool keyboardCellShown() const { return mKeyboardFocus.shownOn(this); }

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
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cells that start inside the grid's area, at least one each way.
    int shownColumns() const;
    int shownRows() const;
    void moveKeyboardCell(int col, int row);
    void keepKeyboardCellShown();
    void selectCell(int col, int row);
    void announceKeyboardCell();
    void countsChanged();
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
    CellTextSource mCellText;
    KeyboardFocus mKeyboardFocus;
};
