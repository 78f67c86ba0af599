// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A panel: a framed area with an optional centred caption that reports clicks on itself.
// A window may let the keyboard reach it by Tab (a click never gives it the focus). Space or
// Enter then clicks it; or, where the panel holds a row of controls the keyboard cannot reach
// themselves (a strip of speed buttons), the arrow keys walk a keyboard item along them and
// Space or Enter presses that item. The Menu key and Shift+F10 ask for the context menu. A
// dotted rectangle shows the panel or its item while the keyboard brought the focus there.
#pragma once

#include "toolkit/widgets/keyboardfocus.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class FocusOverlay;

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return mCaption; }
    void setCaption(const QString& caption);

    void setKeyboardReachable(bool reachable);
    // The controls the keyboard item walks along, in reading order; the first is current.
    void setKeyboardItems(const QList<QWidget*>& items);
    QWidget* keyboardItem() const;
    bool keyboardFocusShown() const { return mKeyboardFocus.shownOn(this); }
    // What the panel holds, in words, for assistive technology (a slot's frame); a change is
    // announced.
    void setAccessibleValue(const QString& value);
    QString accessibleValue() const { return mAccessibleValue; }

signals:
    void Click();
    // Space or Enter on the keyboard item.
    void ItemPressed(QWidget* item);
    // The Menu key or Shift+F10, with the keyboard item (none without items).
    void ContextMenuKey(QWidget* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerPressed();
    void showFocus();
    void announceItem();
    void keepItemInView();

    QString mCaption;
    QString mAccessibleValue;
    KeyboardFocus mKeyboardFocus;
    FocusOverlay* mOverlay = nullptr;
    QList<QPointer<QWidget>> mItems;
    int mItem = 0;
};
