// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tdrawgrid.h"

#include "toolkit/widgets/accessibilitynews.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr QRgb kBackground = 0xffffffffu;
constexpr QRgb kGridLine = 0xffc0c0c0u;
}  // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QWidget(parent), mCanvas(&mPicture, [this] { update(); }) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab only: a click on a cell leaves the focus where it was, as it always has, so a box
    // the author typed into is not left (and brought within its bounds) by a click.
    setFocusPolicy(Qt::TabFocus);
    erase();
}

void TDrawGrid::setColCount(int count) {
    const int before = mColCount;
    mColCount = std::max(count, 1);
    erase();
    if (mColCount != before) countsChanged();
    keepKeyboardCellShown();
}

void TDrawGrid::setRowCount(int count) {
    const int before = mRowCount;
    mRowCount = std::max(count, 1);
    erase();
    if (mRowCount != before) countsChanged();
    keepKeyboardCellShown();
}

// Fewer cells, larger ones or a smaller grid: the keyboard cell moves to the nearest cell on
// screen, so that the cell drawn, told and acted on stays one. A screen reader hears of the move
// only while the grid has the focus; elsewhere it hears the cell when the focus comes.
void TDrawGrid::keepKeyboardCellShown() {
    const int col = std::min(mCol, shownColumns() - 1), row = std::min(mRow, shownRows() - 1);
    if (col == mCol && row == mRow) return;
    mCol = col;
    mRow = row;
    update();
    if (hasFocus()) announceKeyboardCell();
}

void TDrawGrid::countsChanged() {
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    accessibilitynews::tell(event);
}

QString TDrawGrid::CellText(int col, int row) const {
    if (!mCellText || col < 0 || row < 0 || col >= mColCount || row >= mRowCount) return {};
    return mCellText(col, row);
}

QString TDrawGrid::CellWords(int col, int row) const {
    if (col < 0 || row < 0 || col >= mColCount || row >= mRowCount) return {};
    const QString place = QStringLiteral("столбец %1, строка %2").arg(col + 1).arg(row + 1);
    const QString content = CellText(col, row);
    if (content.isEmpty()) return place.at(0).toUpper() + place.mid(1);
    return content + QStringLiteral(", ") + place;
}

void TDrawGrid::CellChanged(int col, int row) {
    if (col < 0 || row < 0 || col >= mColCount || row >= mRowCount) return;
    // The whole of the cell's words: a screen reader speaks a new text that is the whole text.
    accessibilitynews::words(this, CellWords(col, row), row * mColCount + col);
}

void TDrawGrid::setDefaultColWidth(int width) {
    mColWidth = std::max(width, 0);
    erase();
    keepKeyboardCellShown();
}

void TDrawGrid::setDefaultRowHeight(int height) {
    mRowHeight = std::max(height, 0);
    erase();
    keepKeyboardCellShown();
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
    // The keyboard cell is drawn over the picture, never into the canvas.
    if (!keyboardCellShown()) return;
    const TRect cell = CellRect(mCol, mRow);
    if (!cell.isEmpty())
        drawFocusRectangle(painter,
                           QRect(cell.Left, cell.Top, int(cell.width()), int(cell.height())));
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    erase();
    keepKeyboardCellShown();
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
    // Any press hides the keyboard cell, on a grid line or by another button too.
    if (mKeyboardFocus.shownOn(this)) update();
    mKeyboardFocus.pointerPressed();
    int col = 0, row = 0;
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !MouseToCell(at.x(), at.y(), col, row)) return;
    selectCell(col, row);
}

// What a click on a cell and Space or Enter on the keyboard cell both do: the cell becomes the
// keyboard cell, its window hears of it, and a screen reader its words, which may be new.
void TDrawGrid::selectCell(int col, int row) {
    mCol = col;
    mRow = row;
    emit SelectCell(col, row);
    CellChanged(col, row);
}

int TDrawGrid::shownColumns() const {
    const std::int64_t step = mColWidth + GridLineWidth;
    return int(std::clamp<std::int64_t>((width() + step - 1) / step, 1, mColCount));
}

int TDrawGrid::shownRows() const {
    const std::int64_t step = mRowHeight + GridLineWidth;
    return int(std::clamp<std::int64_t>((height() + step - 1) / step, 1, mRowCount));
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const int lastCol = shownColumns() - 1, lastRow = shownRows() - 1;
    // A page is the rows wholly on screen.
    const int page = std::max(1, height() / std::max(1, mRowHeight + GridLineWidth));
    // The grid's keys come alone (the keypad's as well); Ctrl goes with Home and End only.
    // Any other chord, Ctrl+PgDn among them, is left to the window.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool homeOrEnd = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (modifiers != Qt::NoModifier && !(control && homeOrEnd)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int col = std::min(mCol, lastCol), row = std::min(mRow, lastRow);
    switch (event->key()) {
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Home:
            col = 0;
            if (control) row = 0;
            break;
        case Qt::Key_End:
            col = lastCol;
            if (control) row = lastRow;
            break;
        case Qt::Key_PageUp:
            row -= page;
            break;
        case Qt::Key_PageDown:
            row += page;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            mKeyboardFocus.keyPressed();
            selectCell(col, row);
            update();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    mKeyboardFocus.keyPressed();
    moveKeyboardCell(std::clamp(col, 0, lastCol), std::clamp(row, 0, lastRow));
}

void TDrawGrid::moveKeyboardCell(int col, int row) {
    mCol = col;
    mRow = row;
    update();
    announceKeyboardCell();
}

// As Qt's own item views do: the focus event names the cell as the grid's child.
void TDrawGrid::announceKeyboardCell() {
    accessibilitynews::focus(this, mRow * mColCount + mCol);
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    const bool kept = mKeyboardFocus.focusIn(this, event->reason());
    QWidget::focusInEvent(event);
    if (!kept) return;
    update();
    // After Qt has told of the grid's own focus, which follows this event: the cell is what a
    // screen reader is to land on.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) announceKeyboardCell();
        },
        Qt::QueuedConnection);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
