// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An integer entry box with bounds. Both bounds 0 means unbounded. Typing is limited to a
// sign and digits; text that spells no signed 32-bit integer counts as MinValue. A bounded box
// brings its text to the nearer bound when it loses focus.
#pragma once

#include <QLineEdit>

class TSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Value READ Value WRITE setValue)
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return mMinValue; }
    void setMinValue(int value) { mMinValue = value; }
    int MaxValue() const { return mMaxValue; }
    void setMaxValue(int value) { mMaxValue = value; }
    int Value() const;
    void setValue(int value);
    bool isBounded() const { return mMinValue != 0 || mMaxValue != 0; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int delta);

    int mMinValue = 0;
    int mMaxValue = 0;
};
