// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tdrawgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr QRgb kBackground = 0xffffffffu;
constexpr QRgb kGridLine = 0xffc0c0c0u;
}  // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QWidget(parent), mCanvas(&mPicture, [this] { update(); }) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    erase();
}

void TDrawGrid::setColCount(int count) {
    mColCount = std::max(count, 1);
    mCol = std::min(mCol, mColCount - 1);
    erase();
}

void TDrawGrid::setRowCount(int count) {
    mRowCount = std::max(count, 1);
    mRow = std::min(mRow, mRowCount - 1);
    erase();
}

void TDrawGrid::setDefaultColWidth(int width) {
    mColWidth = std::max(width, 0);
    erase();
}

void TDrawGrid::setDefaultRowHeight(int height) {
    mRowHeight = std::max(height, 0);
    erase();
}

TRect TDrawGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= mColCount || row >= mRowCount) return TRect{};
    const std::int64_t left = std::int64_t(col) * (mColWidth + GridLineWidth);
    const std::int64_t top = std::int64_t(row) * (mRowHeight + GridLineWidth);
    if (left >= width() || top >= height()) return TRect{};
    return Bounds(int(left), int(top), mColWidth, mRowHeight);
}

bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
    const int c = x / (mColWidth + GridLineWidth);
    const int r = y / (mRowHeight + GridLineWidth);
    if (c >= mColCount || r >= mRowCount) return false;
    col = c;
    row = r;
    return true;
}

TCanvas& TDrawGrid::Canvas() {
    buildCanvas();
    return mCanvas;
}

const QImage& TDrawGrid::picture() const {
    buildCanvas();
    return mPicture;
}

void TDrawGrid::erase() {
    releaseCanvas();
    update();
}

void TDrawGrid::releaseCanvas() const {
    mPicture = QImage();
}

void TDrawGrid::buildCanvas() const {
    if (!mPicture.isNull()) return;
    // The window this grid sits in now, which may have changed since the canvas was last built.
    QWidget* const owner = window();
    if (owner != this && owner != mWatchedWindow) {
        if (mWatchedWindow) mWatchedWindow->removeEventFilter(const_cast<TDrawGrid*>(this));
        mWatchedWindow = owner;
        owner->installEventFilter(const_cast<TDrawGrid*>(this));
    }
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    mPicture = QImage(w, h, QImage::Format_RGB32);
    mPicture.fill(kBackground);
    const std::int64_t stepX = mColWidth + GridLineWidth, stepY = mRowHeight + GridLineWidth;
    const std::int64_t right = std::min<std::int64_t>(stepX * mColCount, w);
    const std::int64_t bottom = std::min<std::int64_t>(stepY * mRowCount, h);
    for (std::int64_t y = 0; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(mPicture.scanLine(int(y)));
        if ((y + 1) % stepY == 0) {
            std::fill(line, line + right, kGridLine);  // the line under a row of cells
            continue;
        }
        for (std::int64_t x = mColWidth; x < right; x += stepX) line[x] = kGridLine;
    }
}

bool TDrawGrid::eventFilter(QObject* watched, QEvent* event) {
    // Every grid of a hidden window is erased when it is next shown, so nothing it holds now
    // can be seen again.
    if (watched == mWatchedWindow && event->type() == QEvent::Hide && !event->spontaneous())
        releaseCanvas();
    return QWidget::eventFilter(watched, event);
}

void TDrawGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    erase();
}

void TDrawGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    mHidden = true;
    releaseCanvas();
}

void TDrawGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mHidden && !event->spontaneous()) {
        mHidden = false;
        erase();
    }
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    int col = 0, row = 0;
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !MouseToCell(at.x(), at.y(), col, row)) return;
    mCol = col;
    mRow = row;
    emit SelectCell(col, row);
}
