// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An image control: shows its picture unscaled from its top-left corner, clipped to its size.
// A window may let the keyboard reach it by Tab (a click never gives it the focus): it then
// reports its keys and shows a dotted rectangle while the keyboard has brought the focus there.
#pragma once

#include "toolkit/core/tcanvas.h"
#include "toolkit/widgets/keyboardfocus.h"

#include <QList>
#include <QWidget>
#include <memory>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Loads the picture by the file's extension (BMP, PNG, and the icon formats Qt reads);
    // raises ToolkitError naming the file on failure and keeps the old picture.
    void LoadPicture(const QString& fileName);
    void setPicture(const QImage& picture);
    void clearPicture();
    bool hasPicture() const { return !mPicture.isNull(); }
    const QImage& picture() const { return mPicture; }

    // The drawing surface. On first use without a picture it creates a white picture of the
    // control's current size (pen black, one pixel; brush white).
    TCanvas& Canvas();

    // Reached by Tab, or left out of the Tab order (the default).
    void setKeyboardReachable(bool reachable);

    // The choices a key makes on the control, offered to assistive technology as actions of
    // these names that press the key.
    struct KeyChoice {
        QString name;
        int key;
    };
    void setKeyChoices(QList<KeyChoice> choices) { mKeyChoices = std::move(choices); }
    const QList<KeyChoice>& keyChoices() const { return mKeyChoices; }
    // What the control shows, in words, for assistive technology (a picker's current choice);
    // a change is announced.
    void setAccessibleValue(const QString& value);
    QString accessibleValue() const { return mAccessibleValue; }

signals:
    void Click();
    // A key pressed while the control has the keyboard focus.
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage mPicture;
    std::unique_ptr<TCanvas> mCanvas;
    KeyboardFocus mKeyboardFocus;
    QList<KeyChoice> mKeyChoices;
    QString mAccessibleValue;
};
