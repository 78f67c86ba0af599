// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "создать объект": the chooser stays open and opens a fresh window at every press.
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"

#include "activeobject/tfmcreateactive.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"

#include "ui_tfmnewobject.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace {

TEST(Chooser, OpensFreshWindowsAndStaysOpen) {
    Studio s;
    TfmNewFon* startupMap = fmNewFon;
    QPointer<TFmNewObject> chooser;
    std::vector<QWidget*> opened;
    bool textButtonLeftItOpen = false;

    // Inside the chooser: "текстовый", then "фоновый" twice and "активный" once, closing each
    // window it opens, then the chooser itself.
    modal::whenShown([&](QWidget* window) {
        chooser = qobject_cast<TFmNewObject*>(window);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->windowTitle(), "Выберите тип создаваемого объекта");
        EXPECT_EQ(chooser->pos(), QPoint(329, 178));
        Studio::click(chooser->ui->SpeedButton3);
        textButtonLeftItOpen = chooser->isVisible() && QApplication::activeModalWidget() == chooser;

        auto closeOpened = [&](QWidget* child) {
            opened.push_back(child);
            child->close();
        };
        modal::whenShown(closeOpened);
        Studio::click(chooser->ui->sbFonCreate);
        EXPECT_TRUE(chooser->isVisible());
        modal::whenShown(closeOpened);
        Studio::click(chooser->ui->sbFonCreate);
        modal::whenShown(closeOpened);
        Studio::click(chooser->ui->sbActiveCreate);
        chooser->close();
    });
    Studio::click(s.ui()->SpeedButton4);

    EXPECT_TRUE(textButtonLeftItOpen);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[0], startupMap);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[1], fmNewFon);
    EXPECT_TRUE(qobject_cast<TfmNewFon*>(opened[0]));
    EXPECT_EQ(opened[2], fmCreateActive);
    EXPECT_TRUE(chooser.isNull()) << "the chooser is freed after use";
    EXPECT_EQ(FmNewObject, nullptr);
    // The windows it opened live on, hidden.
    EXPECT_FALSE(opened[0]->isVisible());
    EXPECT_FALSE(startupMap->isVisible());
    EXPECT_TRUE(s.errors.messages().isEmpty()) << s.errors.messages().join("; ").toStdString();
}

}  // namespace
