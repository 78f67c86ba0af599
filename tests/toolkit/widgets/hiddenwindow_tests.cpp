// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows the studio keeps hidden after use: they let go of their native window while hidden and
// come back as they were; and the wait cursor over long work, given back however it ends.
#include "tests/support/widgets/errorrecorder.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/busycursor.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tform.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

int overrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// What the window shows on its screen, read back from the platform.
QImage onScreen(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage();
}

TEST(HiddenWindow, GivesBackItsNativeWindowAndComesBackAsItWas) {
    TForm form;
    auto* edit = new QLineEdit(&form);
    form.setCentralWidget(edit);
    form.move(150, 130);
    form.resize(300, 200);

    struct Showing {
        QPoint position;
        QSize size;
        QImage picture;
        bool exposed = false;
    };
    std::vector<Showing> showings;
    for (int round = 0; round < 3; ++round) {
        modal::whenShown([&, round](QWidget* window) {
            ASSERT_EQ(window, &form);
            Showing seen;
            seen.exposed = QTest::qWaitForWindowExposed(window);
            // Let every paint land before reading the screen.
            QTest::qWait(20);
            seen.position = window->pos();
            seen.size = window->size();
            seen.picture = onScreen(window);
            showings.push_back(seen);
            if (round == 0) QTest::keyClicks(edit, "abc");
            window->close();
        });
        form.ShowModal();
        ASSERT_FALSE(form.isVisible());
        // Once the close is over, the hidden window holds no native window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.windowHandle() == nullptr; }, 2000))
            << "round " << round;
    }
    ASSERT_EQ(showings.size(), 3u);
    EXPECT_EQ(edit->text(), "abc");
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(showings[round].exposed) << round;
        EXPECT_EQ(showings[round].position, QPoint(150, 130)) << round;
        EXPECT_EQ(showings[round].size, QSize(300, 200)) << round;
    }
    // Shown again it looks as it did, with the text typed the first time.
    EXPECT_FALSE(showings[1].picture.isNull());
    EXPECT_EQ(showings[1].picture, showings[2].picture);
    EXPECT_NE(showings[0].picture, showings[1].picture);
}

TEST(HiddenWindow, ShownAgainRightAfterClosingKeepsItsNativeWindow) {
    TForm form;
    form.resize(200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.close();
    form.show();
    QTest::qWait(20);
    ASSERT_TRUE(form.isVisible());
    EXPECT_NE(form.windowHandle(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

TEST(BusyCursor, ShowsTheWaitCursorUntilTheOutermostWorkEnds) {
    ASSERT_EQ(overrideShape(), -1);
    {
        BusyCursor outer;
        EXPECT_EQ(overrideShape(), int(Qt::WaitCursor));
        {
            BusyCursor inner(BusyCursor::Catchup::None);
            EXPECT_EQ(BusyCursor::depth(), 2);
        }
        EXPECT_EQ(overrideShape(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(overrideShape(), -1);
    EXPECT_EQ(BusyCursor::depth(), 0);
}

TEST(BusyCursor, AnErrorBoxAppearsWithTheCursorGivenBack) {
    ErrorRecorder errors;
    int shapeDuringWork = -1;
    guard::run([&] {
        BusyCursor busy;
        shapeDuringWork = overrideShape();
        throw ToolkitError(QStringLiteral("Не удалось"));
    });
    EXPECT_EQ(shapeDuringWork, int(Qt::WaitCursor));
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_EQ(errors.overrideCursors(), QList<int>{-1});
    EXPECT_EQ(overrideShape(), -1);
}

}  // namespace
