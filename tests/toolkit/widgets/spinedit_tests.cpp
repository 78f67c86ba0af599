// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The integer box: what it lets the author type, what it reads, and the bounds on focus loss.
#include "tests/support/core/qtprinters.h"
#include "toolkit/widgets/tspinedit.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

// One window with the box under test and a second field to take the focus from it. The window owns
// both children and must be declared first, because their initialisers use its address.
struct Box {
    QWidget window;
    TSpinEdit* spin = new TSpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    Box(int min, int max) {
        spin->setMinValue(min);
        spin->setMaxValue(max);
        other->move(0, 40);
        window.show();
        // Focus moves only inside the active window; without this the focus loss the bounds depend
        // on might not happen.
        QApplication::setActiveWindow(&window);
    }
    // Types into the box as the author would, then moves the focus away.
    void typeAndLeave(const QString& text) {
        spin->setFocus();
        spin->selectAll();
        // Clears the old value with its own key press, so that typing an empty text leaves an
        // empty box instead of the starting number.
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
        other->setFocus();
    }
};

TEST(SpinEdit, TypingKeepsOnlySignAndDigits) {
    // Equal bounds of 0 and 0 do not limit the value here: -125 is kept.
    Box box(0, 0);
    box.spin->setFocus();
    box.spin->selectAll();
    // The letters, the point and the space are dropped one by one: "-1a2.5 x" leaves "-125".
    QTest::keyClicks(box.spin, "-1a2.5 x");
    EXPECT_EQ(box.spin->text(), "-125");
    EXPECT_EQ(box.spin->Value(), -125);
}

TEST(SpinEdit, BoundsAppliedOnFocusLoss) {
    struct Case {
        int min, max;
        QString typed;
        QString shown;
        int value;
    };
    // With bounds 1 to 500, 0 becomes 1, 501 becomes 500, and an empty text or a lone "-" becomes
    // 1. With 0 and 0 the text stays as typed, even when it is empty or too long for an int, and
    // those two read as 0.
    const Case cases[] = {
        {1, 500, "0", "1", 1},       {1, 500, "501", "500", 500},
        {1, 500, "250", "250", 250}, {1, 500, "", "1", 1},
        {1, 500, "-", "1", 1},       {0, 0, "-70000", "-70000", -70000},
        {0, 0, "", "", 0},           {0, 0, "99999999999", "99999999999", 0},
    };
    for (const Case& c : cases) {
        Box box(c.min, c.max);
        box.typeAndLeave(c.typed);
        EXPECT_EQ(box.spin->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(box.spin->Value(), c.value) << c.typed.toStdString();
    }
}

TEST(SpinEdit, TextBeyond32BitsReadsAsMinimumBeforeFocusLoss) {
    Box box(1, 500);
    // One past the largest int, so it cannot be read and the minimum 1 stands in. The next text
    // just fits and is returned as it is, though it is far above 500.
    box.spin->setText("2147483648");
    EXPECT_EQ(box.spin->Value(), 1);
    box.spin->setText("2147483647");
    EXPECT_EQ(box.spin->Value(), 2147483647);  // still unclamped while the author types
}

TEST(SpinEdit, ArrowKeysStepWithinBounds) {
    Box box(1, 3);
    box.spin->setValue(2);
    box.spin->setFocus();
    QTest::keyClick(box.spin, Qt::Key_Up);
    // The first Up goes from 2 to 3 and this one must stay at 3. The later Down gives 2, which
    // shows that no hidden overshoot was stored.
    QTest::keyClick(box.spin, Qt::Key_Up);
    EXPECT_EQ(box.spin->Value(), 3);
    QTest::keyClick(box.spin, Qt::Key_Down);
    EXPECT_EQ(box.spin->Value(), 2);
}

}  // namespace
