// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/timage.h"

#include "toolkit/core/picturefile.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include "toolkit/widgets/accessibilitynews.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Holds one picture, which paintEvent() draws and a canvas, made on first request, draws into.
// Loaded and assigned pictures go through setPicture(), which keeps that canvas on the current
// image and asks for a repaint. Key, mouse and focus events update mKeyboardFocus, which decides
// whether the focus rectangle is painted, and keys and clicks go out as signals.
TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadPicture(const QString& fileName) {
    const QFileInfo info(fileName);
    // Lower case makes "photo.PNG" match "png" in Qt's list of formats.
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (format == "bmp") {
        // BMP files go through the strict reader, which refuses truncated data.
        setPicture(TBitmap::readBmp(fileName));
        return;
    }
    const QByteArray bytes = readFileBytes(fileName);
    if (format.isEmpty())
        throw ToolkitError(
            QStringLiteral("Файл «%1» не является рисунком: у него нет расширения, по которому "
                           "узнаётся формат.")
                .arg(fileName));
    if (!QImageReader::supportedImageFormats().contains(format))
        throw ToolkitError(QStringLiteral("Неизвестный формат рисунка (.%1) у файла «%2».")
                               .arg(info.suffix(), fileName));
    // Decoding finishes before setPicture() runs, so an exception leaves the old picture in place.
    setPicture(decodePicture(fileName, bytes, format.constData()));
}

void TImage::setPicture(const QImage& picture) {
    // Format_RGB32 has no alpha channel, so transparency is not kept.
    mPicture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // The canvas points at the member itself, so it must be told whenever the image in it is
    // replaced.
    if (mCanvas) mCanvas->setImage(&mPicture);
    update();
}

void TImage::clearPicture() {
    setPicture(QImage());
}

TCanvas& TImage::Canvas() {
    if (mPicture.isNull()) {
        // At least one pixel each way: a QImage of zero width or height is null, and the control
        // would still have no picture.
        mPicture = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
        mPicture.fill(Qt::white);
        // The old canvas is destroyed here, so a reference obtained before the picture was cleared
        // must not be used after this call.
        mCanvas.reset();
        update();
    }
    if (!mCanvas) mCanvas = std::make_unique<TCanvas>(&mPicture, [this] { update(); });
    return *mCanvas;
}

void TImage::setKeyboardReachable(bool reachable) {
    setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
}

void TImage::setAccessibleValue(const QString& value) {
    if (value == mAccessibleValue) return;
    mAccessibleValue = value;
    accessibilitynews::words(this, value);
}

void TImage::paintEvent(QPaintEvent*) {
    const bool focusShown = mKeyboardFocus.shownOn(this);
    // Without a picture there is still the focus rectangle to draw.
    if (mPicture.isNull() && !focusShown) return;
    QPainter painter(this);
    if (!mPicture.isNull()) painter.drawImage(0, 0, mPicture);
    if (focusShown) drawFocusRectangle(painter, rect().adjusted(1, 1, -1, -1));
}

void TImage::keyPressEvent(QKeyEvent* event) {
    // Esc belongs to the window, which closes.
    if (event->key() == Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    mKeyboardFocus.keyPressed();
    update();
    emit KeyDown(event->key(), event->modifiers());
}

void TImage::focusInEvent(QFocusEvent* event) {
    const bool kept = mKeyboardFocus.focusIn(this, event->reason());
    QWidget::focusInEvent(event);
    if (!kept) return;
    update();
}

void TImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // Asked before pointerPressed() records the press, while the rectangle still counts as shown
    // and so needs erasing.
    if (mKeyboardFocus.shownOn(this)) update();
    mKeyboardFocus.pointerPressed();
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Click comes before MouseUp; a release outside the control, say at x = 120 on one 100 wide,
    // emits MouseUp alone.
    if (event->button() == Qt::LeftButton && rect().contains(at)) emit Click();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}
