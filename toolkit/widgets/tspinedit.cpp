// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tspinedit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <limits>

// Keeps an integer as the text of a line edit and converts it at each read, so the text is the
// only copy of the value. Arrow keys go through step() and setValue(), which clamps at once, while
// typed text is clamped only when focus leaves.
TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*")), this));
    setText(QStringLiteral("0"));
}

int TSpinEdit::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    return ok ? value : mMinValue;
}

void TSpinEdit::setValue(int value) {
    // std::clamp needs low <= high. With MinValue 1 and MaxValue 0 the low end drops to 0 and the
    // result is 0.
    if (isBounded()) value = std::clamp(value, std::min(mMinValue, mMaxValue), mMaxValue);
    setText(QString::number(value));
}

void TSpinEdit::step(int delta) {
    // Widened so that 2147483647 + 1 is detected and ignored instead of overflowing.
    const long long next = static_cast<long long>(Value()) + delta;
    if (next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max()) return;
    setValue(static_cast<int>(next));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) return step(1);
    if (event->key() == Qt::Key_Down) return step(-1);
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    if (isBounded()) {
        bool ok = false;
        const int typed = text().toInt(&ok);
        const int kept =
            ok ? std::clamp(typed, std::min(mMinValue, mMaxValue), mMaxValue) : mMinValue;
        if (!ok || kept != typed) setText(QString::number(kept));
    }
    QLineEdit::focusOutEvent(event);
}
