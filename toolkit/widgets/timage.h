// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An image control: shows its picture unscaled from its top-left corner, clipped to its size.
#pragma once

#include "toolkit/core/tcanvas.h"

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

signals:
    void Click();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage mPicture;
    std::unique_ptr<TCanvas> mCanvas;
};
