// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard's error box as the studio shows it: a real modal message box with the studio's
// title and Qt's button in Russian, which the desktop layer installs.
#include "tests/support/widgets/modal.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tapplication.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace {

TEST(Guard, ErrorBoxIsARealModalMessageBox) {
    TApplication app;
    QString shownText, shownTitle, shownButton;
    modal::whenShown([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownButton = box->button(QMessageBox::Ok)->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    bool after = false;
    guard::run([] { throw ToolkitError("Деление на ноль"); });
    after = true;
    EXPECT_TRUE(after);
    EXPECT_EQ(shownText, "Деление на ноль");
    EXPECT_EQ(shownTitle, "Pelmora");
    EXPECT_EQ(shownButton, "ОК");  // Cyrillic, as on a Russian desktop
}

}  // namespace
