// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing on a picture with whole-pixel results. Every operation is clipped to the picture
// and written straight on its scanlines, so what tests read back is exactly what was drawn.
#pragma once

#include "toolkit/core/trect.h"

#include <QImage>
#include <functional>

class TCanvas {
public:
    // Draws on *image (Format_RGB32, owned by the caller); onChange runs after each operation
    // so a control can repaint.
    explicit TCanvas(QImage* image, std::function<void()> onChange = {});

    QRgb penColor() const { return mPenColor; }
    void setPenColor(QRgb color) { mPenColor = color | 0xff000000u; }
    int penWidth() const { return mPenWidth; }
    void setPenWidth(int width) { mPenWidth = width < 1 ? 1 : width; }
    QRgb brushColor() const { return mBrushColor; }
    void setBrushColor(QRgb color) { mBrushColor = color | 0xff000000u; }

    // Outline in the pen on columns l..r-1 and rows t..b-1, inside filled with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void MoveTo(int x, int y);
    // A one-pixel line from the pen position to (x, y); (x, y) itself is not drawn.
    void LineTo(int x, int y);
    // Copies the picture pixel for pixel at its own size with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage& picture);
    // Stretched copy by nearest neighbour. Source pixels outside the source picture read as
    // white; an empty source or destination rectangle draws nothing.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    int width() const { return mImage->width(); }
    int height() const { return mImage->height(); }
    QRgb pixel(int x, int y) const;
    const QImage& image() const { return *mImage; }
    QPoint penPos() const { return mPenPos; }

    // Lets the owner point the canvas at a replaced picture.
    void setImage(QImage* image) { mImage = image; }

private:
    void changed() {
        if (mOnChange) mOnChange();
    }
    void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              QRgb color);
    void plot(std::int64_t x, std::int64_t y, QRgb color);

    QImage* mImage;
    std::function<void()> mOnChange;
    QRgb mPenColor = 0xff000000u;
    int mPenWidth = 1;
    QRgb mBrushColor = 0xffffffffu;
    QPoint mPenPos;
};
