// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which hand the author last used: the keyboard or the pointer. Qt gives a focus move the
// reason Tab also when a click hid the control that had the focus (a page tab clicked, a button
// that hides its page) and the focus was handed on; only the input that came before tells the
// two apart.
#pragma once

#include <QObject>

class LastInput : public QObject {
    Q_OBJECT
public:
    // Starts listening to the application's input, once per application object.
    static void watch();
    // True after a key was pressed, false after a pointer button; false before any input.
    static bool wasKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LastInput(QObject* parent);
};
