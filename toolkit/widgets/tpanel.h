// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A panel: a framed area with an optional centred caption that reports clicks on itself.
// A window may let the keyboard reach it by Tab (a click never gives it the focus); Space or
// Enter then clicks it, and a dotted rectangle shows while the keyboard brought the focus.
#pragma once

#include "toolkit/widgets/keyboardfocus.h"

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return mCaption; }
    void setCaption(const QString& caption);

    void setKeyboardReachable(bool reachable);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString mCaption;
    KeyboardFocus mKeyboardFocus;
};
