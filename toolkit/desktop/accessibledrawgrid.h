// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A draw grid as assistive technology sees it: a canvas whose ColCount x RowCount cells are
// offered through the table interface, each cell an accessible child named by what it holds
// and its column and row (counted from 1), and pressed like a click.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TDrawGrid;

class AccessibleDrawGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleDrawGrid(TDrawGrid* grid);
    ~AccessibleDrawGrid() override;

    TDrawGrid* grid() const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    // The grid keeps no selection of its own: a press acts on the cell and is gone.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The grid selects single cells only, by pressing them.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The counts changed: the interfaces of cells that are gone go with them.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // One interface per cell ever asked for, kept (and registered with Qt) for the grid's life.
    mutable QHash<quint64, QAccessible::Id> mCells;
};
