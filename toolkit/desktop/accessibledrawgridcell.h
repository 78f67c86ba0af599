// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One cell of a draw grid for assistive technology: named by what it holds and where it is,
// "фрагмент 3, столбец c, строка r" (from 1), or "Столбец c, строка r" where the grid's window
// says nothing of it; focused when it is the grid's keyboard cell and the grid has the focus
// (never selected: the keyboard cell is no choice); pressing it clicks the cell.
#pragma once

#include <QAccessible>
#include <QPointer>

#include "toolkit/desktop/accessiblevaluetext.h"

class TDrawGrid;

class AccessibleDrawGridCell : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface,
                               public AccessibleValueText {
public:
    // The cell's words as its text too, so that a new content is heard (see AccessibleValueText).
    QString valueText() const override { return text(QAccessible::Name); }
    AccessibleDrawGridCell(TDrawGrid* grid, int column, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return mColumn; }
    int rowIndex() const override { return mRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isKeyboardCell() const;

    QPointer<TDrawGrid> mGrid;
    int mColumn;
    int mRow;
};
