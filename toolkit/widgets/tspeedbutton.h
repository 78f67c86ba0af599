// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A flat push button that takes no keyboard focus and never stays pressed. Besides clicked(),
// it reports every press and release with the pointer's place in its own client area. The
// keyboard reaches it by its shortcut, which its tooltip shows; a press without the pointer
// (the shortcut, or assistive technology's press action) is reported as a press and release
// in its middle, so that a button that answers presses (a menu) answers those too.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <QPushButton>

class TSpeedButton : public QPushButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // The button's picture, read from a BMP file; raises ToolkitError naming the file.
    void LoadGlyph(const QString& fileName);
    const QImage& glyph() const { return mGlyph; }

    // The key that clicks the button while its window is active.
    void setShortcutKey(const QKeySequence& key);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mGlyph;
    bool mPointerPressed = false;
};
