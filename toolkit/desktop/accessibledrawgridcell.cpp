// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessibledrawgridcell.h"

#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/tdrawgrid.h"

#include <QWidget>

// Answers for a single grid cell, known by its column and row, by asking the grid anew at each
// call; no words, position or focus are stored. An interface can outlive its cell, so the grid is
// held through a QPointer, which becomes null when the widget is destroyed, and isValid() stands
// before the calls that need a living cell. A press is passed on as a posted mouse click on the
// widget.
AccessibleDrawGridCell::AccessibleDrawGridCell(TDrawGrid* grid, int column, int row)
    : mGrid(grid), mColumn(column), mRow(row) {}

bool AccessibleDrawGridCell::isValid() const {
    // The null test must come first; the counts are compared because the grid may have shrunk
    // since this interface was made.
    return mGrid && mColumn < mGrid->ColCount() && mRow < mGrid->RowCount();
}

QWindow* AccessibleDrawGridCell::window() const {
    // windowHandle() is null until the top-level widget has a native window.
    return mGrid ? mGrid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleDrawGridCell::parent() const {
    return mGrid ? QAccessible::queryAccessibleInterface(mGrid.data()) : nullptr;
}

QString AccessibleDrawGridCell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return QString();
    return mGrid->CellWords(mColumn, mRow);
}

QRect AccessibleDrawGridCell::rect() const {
    if (!isValid()) return QRect();
    const TRect cell = mGrid->CellRect(mColumn, mRow);
    if (cell.isEmpty()) return QRect();
    // CellRect is in the grid's own coordinates, while accessibility wants screen ones. Right and
    // Bottom are exclusive, so width and height carry over with no correction.
    return QRect(mGrid->mapToGlobal(QPoint(cell.Left, cell.Top)),
                 QSize(int(cell.width()), int(cell.height())));
}

QAccessible::State AccessibleDrawGridCell::state() const {
    QAccessible::State state;
    if (!isValid()) {
        // Returns before the lines below dereference a grid that may be gone.
        state.invalid = true;
        return state;
    }
    // The keyboard cell is where the keyboard is, not a choice: moving selects nothing, so no
    // cell is ever told as selected.
    state.focusable = true;
    state.focused = isKeyboardCell() && mGrid->hasFocus();
    // A cell beyond the grid's area is not drawn and cannot be pressed.
    if (mGrid->CellRect(mColumn, mRow).isEmpty() || !mGrid->isVisible()) state.invisible = true;
    return state;
}

void* AccessibleDrawGridCell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

bool AccessibleDrawGridCell::isKeyboardCell() const {
    return isValid() && mGrid->Col() == mColumn && mGrid->Row() == mRow;
}

QStringList AccessibleDrawGridCell::actionNames() const {
    return {pressAction()};
}

void AccessibleDrawGridCell::doAction(const QString& actionName) {
    if (actionName != pressAction() || !isValid()) return;
    const TRect cell = mGrid->CellRect(mColumn, mRow);
    // A cell that is not drawn has no point to click.
    if (cell.isEmpty()) return;
    // The middle between the first and last pixel, the last being Right - 1: a cell from 10 to 30
    // is clicked at column 19.
    accessibility::postClick(mGrid, QPoint(int((cell.Left + cell.Right - 1) / 2),
                                           int((cell.Top + cell.Bottom - 1) / 2)));
}
