// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessibledrawgrid.h"

#include "toolkit/desktop/accessibledrawgridcell.h"
#include "toolkit/widgets/tdrawgrid.h"

namespace {

// Offers the cells of a TDrawGrid as accessible children, making a cell's interface only when it
// is first asked for. child and childAt turn an index or a screen point into a column and row and
// end in cellAt, which checks the range, looks in mCells and otherwise creates and registers the
// cell. A key in mCells has the column in its upper 32 bits and the row in its lower ones. After
// the counts shrink, modelChange drops the cells that fell outside; the destructor drops the rest.
quint64 cellKey(int column, int row) {
    return (quint64(quint32(column)) << 32) | quint32(row);
}

}  // namespace

// Not a table by role: a screen reader reads a table's whole row at each move to another row
// (Orca does so in every table of an application), and a field's row is hundreds of cells. The
// table interface still gives the cells by column and row.
AccessibleDrawGrid::AccessibleDrawGrid(TDrawGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Canvas) {}

AccessibleDrawGrid::~AccessibleDrawGrid() {
    // Cell interfaces have no QObject whose end would remove them from Qt's registry, so they are
    // deleted here by id.
    for (QAccessible::Id id : std::as_const(mCells)) QAccessible::deleteAccessibleInterface(id);
}

TDrawGrid* AccessibleDrawGrid::grid() const {
    return static_cast<TDrawGrid*>(widget());
}

QString AccessibleDrawGrid::text(QAccessible::Text t) const {
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty()) value = QStringLiteral("Таблица");
    return value;
}

int AccessibleDrawGrid::childCount() const {
    return columnCount() * rowCount();
}

QAccessibleInterface* AccessibleDrawGrid::child(int index) const {
    // The range test also guards the division: with no columns childCount() is 0 and every index
    // is turned away.
    if (index < 0 || index >= childCount()) return nullptr;
    // Cells are numbered row by row: with 10 columns, index 23 is row 2, column 3.
    return cellAt(index / columnCount(), index % columnCount());
}

int AccessibleDrawGrid::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const AccessibleDrawGridCell*>(child);
    // A null child or one of another kind fails the cast, and a cell of another grid fails the
    // parent test.
    if (!cell || !cell->isValid() || cell->parent() != this) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* AccessibleDrawGrid::childAt(int x, int y) const {
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    int column = 0, row = 0;
    if (!grid()->MouseToCell(at.x(), at.y(), column, row)) return nullptr;
    return cellAt(row, column);
}

void* AccessibleDrawGrid::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* AccessibleDrawGrid::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    const quint64 key = cellKey(column, row);
    auto found = mCells.constFind(key);
    if (found != mCells.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* cell = new AccessibleDrawGridCell(grid(), column, row);
    // Registration hands the interface to Qt, which owns it from then on; the hash keeps only the
    // id.
    mCells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void AccessibleDrawGrid::modelChange(QAccessibleTableModelChangeEvent*) {
    for (auto it = mCells.begin(); it != mCells.end();) {
        // The cast to quint32 cuts off the column bits, leaving the row.
        const int column = int(it.key() >> 32), row = int(quint32(it.key()));
        // Cells still in range keep their interface and id, so references held by a screen reader
        // stay good.
        if (column < columnCount() && row < rowCount()) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it.value());
        // erase returns the next entry, which is why only the kept branch advances the iterator.
        it = mCells.erase(it);
    }
}

QString AccessibleDrawGrid::columnDescription(int column) const {
    return QStringLiteral("Столбец %1").arg(column + 1);
}

QString AccessibleDrawGrid::rowDescription(int row) const {
    return QStringLiteral("Строка %1").arg(row + 1);
}

int AccessibleDrawGrid::columnCount() const {
    return grid()->ColCount();
}

int AccessibleDrawGrid::rowCount() const {
    return grid()->RowCount();
}
