// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture of whole pixels: empty (0 x 0) when made, read from and written to BMP files,
// drawn on through its canvas.
#pragma once

#include "toolkit/core/tcanvas.h"

#include <QImage>
#include <QString>

class QIODevice;

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    bool isEmpty() const { return mImage.isNull(); }
    TCanvas& Canvas() { return mCanvas; }
    const TCanvas& Canvas() const { return mCanvas; }
    const QImage& image() const { return mImage; }
    // Replaces the picture (converted to whole RGB pixels).
    void assign(const QImage& image);
    void assign(QImage&& image);
    void SetSize(int width, int height);

    // Reads a BMP file; anything else (a missing file, another format, a file shorter than its
    // header promises, a picture too large to hold) raises ToolkitError naming the file and
    // leaves the bitmap unchanged.
    void LoadFromFile(const QString& fileName);
    // Writes the picture as a 24-bit BMP through QSaveFile: whole or not at all.
    void SaveToFile(const QString& fileName) const;
    void SaveToDevice(QIODevice* device) const;

    // The reading half of LoadFromFile, for callers that must read before changing anything.
    static QImage readBmp(const QString& fileName);

private:
    QImage mImage;
    TCanvas mCanvas;
};
