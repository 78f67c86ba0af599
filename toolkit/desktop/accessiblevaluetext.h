// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a control shows now, in words (a combo box's chosen item, the picker's direction, what a
// slot or a cell holds), offered as the control's read-only text, all of it selected. Screen
// readers read a combo box's item from its text, and speak a focused control's new words when
// its text changes and the inserted text is selected: Orca ignores name and description
// changes of the focused object. The controls tell the change (toolkit/widgets/accessibilitynews).
#pragma once

#include <QAccessibleTextInterface>

class AccessibleValueText : public QAccessibleTextInterface {
public:
    virtual QString valueText() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(valueText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};
