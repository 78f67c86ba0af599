// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Behaviours of our controls that Qt's own widgets do not have.
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/popup.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tspeedbutton.h"

#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>

namespace {

// Checks with simulated mouse and key events that a speed button recovers when its press handler
// opens a menu, yet still clicks normally, and that an image control makes its picture on first
// canvas use and paints it unscaled. Windows are local, and the buttons are children deleted with
// them.
TEST(SpeedButton, MenuOpenedByThePressDoesNotLeaveItDown) {
    QWidget window;
    auto* button = new TSpeedButton(&window);
    button->resize(33, 33);
    QMenu menu;
    menu.addAction("item");
    QPoint pressedAt;
    QObject::connect(button, &TSpeedButton::MouseDown,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                         pressedAt = QPoint(x, y);
                         popup::open(&menu, QPoint(10, 10));
                     });
    window.show();
    // Set up before the press, because the press itself runs the handler that opens the menu, and
    // Escape is what closes it.
    modal::whenPopup([](QMenu* open) { QTest::keyClick(open, Qt::Key_Escape); });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_EQ(pressedAt, QPoint(5, 7));
    // No release was sent, so the button must have come up without one.
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST(SpeedButton, PlainClickStillClicks) {
    QWidget window;
    auto* button = new TSpeedButton(&window);
    button->resize(33, 33);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
}

TEST(Image, FirstCanvasUseMakesWhitePictureOfControlSize) {
    TImage image;
    image.resize(41, 649);
    EXPECT_FALSE(image.hasPicture());
    TCanvas& canvas = image.Canvas();
    EXPECT_EQ(image.picture().size(), QSize(41, 649));
    EXPECT_EQ(image.picture().pixel(40, 648), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.penColor(), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.brushColor(), qRgb(255, 255, 255));
    // Later uses keep the picture.
    canvas.Rectangle(0, 0, 2, 2);
    image.resize(10, 10);
    // The 2 by 2 rectangle is all border, hence black at (0,0). A picture made anew for the 10 by
    // 10 control would be white there.
    EXPECT_EQ(image.Canvas().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.picture().size(), QSize(41, 649));
}

TEST(Image, ShowsPictureUnscaledAndClipped) {
    TImage image;
    image.resize(3, 2);
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setPixel(2, 1, qRgb(255, 0, 0));
    image.setPicture(picture);
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(3, 2));
    // (2,1) is the last pixel of the 3 by 2 control. Fitting all 5 by 5 pixels in would move the
    // red one towards the middle.
    EXPECT_EQ(shown.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 255));
}

}  // namespace
