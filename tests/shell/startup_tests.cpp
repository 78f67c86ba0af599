// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio as it starts: the main window, its modes, and the two frames drawn at start-up.
#include "frames/tfrleveleditor.h"
#include "frames/tfrscripteditor.h"
#include "tests/shell/studio.h"

#include "events/tfmcompare1.h"
#include "events/tfmtimersetup.h"
#include "events/tfreventseditor.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmworkdirectory.h"

#include "ui_tfreventseditor.h"
#include "ui_tfrleveleditor.h"
#include "ui_tfrscripteditor.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// Builds a complete Studio in each test, then checks windows, positions and pixels through its
// widgets and the global form references. A test that needs other pictures on disk passes a
// function that changes the scratch folder before start-up reads it. The scenario frame draws its
// outlines and then the stage picture; the level frame follows, loading its object pictures before
// it draws the list. A failure in that chain leaves the later steps undone, is collected in
// s.errors, and does not stop the window from working. Colours are compared as RGB32 values with
// the alpha byte at ff.
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

// Converted to RGB32 because comparing two QImages also compares their formats, and the tests
// match this result against whole pictures as well as single pixels.
QImage shipped(const char* name) {
    return QImage(ScratchFolder::shippedImages() + "/" + name)
        .convertToFormat(QImage::Format_RGB32);
}

// Compares the three frames together, so a frame left showing beside the right one fails as well
// as a missing one.
bool visibleFrames(const Studio& s, bool script, bool level, bool events) {
    return s.ui()->FrScriptEditor1->isVisible() == script &&
           s.ui()->FrLevelEditor1->isVisible() == level &&
           s.ui()->FrEventsEditor1->isVisible() == events;
}

TEST(Startup, MainWindowOpensInScenarioMode) {
    Studio s;
    EXPECT_TRUE(s.errors.messages().isEmpty()) << s.errors.messages().join("; ").toStdString();
    EXPECT_EQ(Mainform->windowTitle(), "Pelmora - Редактор сценария");
    EXPECT_EQ(Mainform->pos(), QPoint(179, 153));
    EXPECT_TRUE(visibleFrames(s, true, false, false));
    EXPECT_TRUE(s.ui()->EDirectory->text().isEmpty());
    EXPECT_EQ(s.ui()->Panel1->geometry(), QRect(0, 0, 969, 33));
    EXPECT_EQ(s.ui()->SpeedButton4->geometry(), QRect(304, 0, 97, 25));
    EXPECT_EQ(s.ui()->FrLevelEditor1->geometry(), QRect(0, 32, 889, 465));
    EXPECT_EQ(s.ui()->FrScriptEditor1->geometry(), QRect(0, 32, 577, 377));
    EXPECT_TRUE(s.ui()->FrEventsEditor1->ui->Panel1->Caption().isEmpty());

    // The menu items open nothing.
    const auto items = s.ui()->MainMenu1->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Файл");
    EXPECT_EQ(items[1]->text(), "Правка");
    EXPECT_EQ(items[0]->menu(), nullptr);
    EXPECT_EQ(items[1]->menu(), nullptr);

    // The start-up windows exist, hidden, in their references.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{fmWorkDirectory, fmTimerSetup, fmCompare1, fmNewFon}) {
        // The assertion ends the test on a null reference, before the next line would use it.
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());
    }
    EXPECT_EQ(Application->MainForm(), Mainform);
}

TEST(Startup, ModeButtonsSwitchCaptionAndFrame) {
    Studio s;
    Studio::click(s.ui()->SpeedButton2);
    // The second press of the same button checks that choosing the current mode again keeps it,
    // rather than switching back.
    Studio::click(s.ui()->SpeedButton2);
    EXPECT_EQ(Mainform->windowTitle(), "Pelmora - Редактор уровня");
    EXPECT_TRUE(visibleFrames(s, false, true, false));
    Studio::click(s.ui()->SpeedButton3);
    EXPECT_EQ(Mainform->windowTitle(), "Pelmora - Редактор событий");
    EXPECT_TRUE(visibleFrames(s, false, false, true));
    Studio::click(s.ui()->SpeedButton1);
    EXPECT_EQ(Mainform->windowTitle(), "Pelmora - Редактор сценария");
    EXPECT_TRUE(visibleFrames(s, true, false, false));
    // Content survives the switches.
    EXPECT_EQ(s.ui()->FrScriptEditor1->ui->imMain->Canvas().pixel(0, 0), kBlack);
    // Row 20 lies above row 50, where the second object's picture begins, so this pixel comes from
    // the first.
    EXPECT_EQ(s.ui()->FrLevelEditor1->ui->ImListObjects->picture().pixel(20, 20),
              shipped("object1.bmp").pixel(20, 20));
    EXPECT_FALSE(s.ui()->SpeedButton2->hasFocus());
}

TEST(ScenarioFrame, TableOutlinesAndStagePicture) {
    Studio s;
    const TImage* main = s.ui()->FrScriptEditor1->ui->imMain;
    ASSERT_EQ(main->picture().size(), QSize(521, 345));
    // The outlines have corners at columns 0 and 151 and lines at rows 0, 96 and 127. In the last
    // column, 520, rows 0 and 96 are black but row 50 below is white: the lines run to the edge
    // and no side closes them there.
    for (QPoint black : {QPoint(0, 0), QPoint(151, 0), QPoint(151, 96), QPoint(0, 96),
                         QPoint(0, 127), QPoint(151, 127), QPoint(520, 0), QPoint(520, 96)})
        EXPECT_EQ(main->picture().pixel(black), kBlack) << black.x() << "," << black.y();
    for (QPoint white :
         {QPoint(200, 50), QPoint(50, 110), QPoint(300, 200), QPoint(520, 50), QPoint(100, 128)})
        EXPECT_EQ(main->picture().pixel(white), kWhite) << white.x() << "," << white.y();
    EXPECT_EQ(s.ui()->FrScriptEditor1->ui->imekran1->picture(), shipped("object1.bmp"));
    // The frame holds its controls without scrolling.
    EXPECT_FALSE(s.ui()->FrScriptEditor1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(s.ui()->FrScriptEditor1->verticalScrollBar()->isVisible());
}

TEST(ScenarioFrame, LargeStagePictureIsCutToTheImage) {
    Studio s([](ScratchFolder& folder) {
        QImage big(200, 100, QImage::Format_RGB32);
        big.fill(qRgb(0, 0, 200));
        // The one red pixel sits where the last pixel of the 137 x 81 image falls. Finding it
        // there shows that the picture starts at the top left and is cut, since scaling or
        // centring would move it.
        big.setPixel(136, 80, qRgb(200, 0, 0));
        big.save(folder.filePath("images/object1.bmp"), "BMP");
    });
    TImage* stage = s.ui()->FrScriptEditor1->ui->imekran1;
    // Grabbing the widget takes what it paints, which is where the cut shows.
    const QImage shown = stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(137, 81));
    EXPECT_EQ(shown.pixel(136, 80), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 200));
}

TEST(LevelFrame, ObjectListShowsBothPicturesAndWhiteElsewhere) {
    Studio s;
    const QImage list = s.ui()->FrLevelEditor1->ui->ImListObjects->picture();
    ASSERT_EQ(list.size(), QSize(41, 649));
    const QImage first = shipped("object1.bmp"), second = shipped("object2.bmp");
    for (int y = 0; y < list.height(); ++y)
        for (int x = 0; x < list.width(); ++x) {
            QRgb expected = kWhite;
            // The second picture is tested first because it is drawn later, from row 50 down:
            // where a tall first picture reaches that far, the second covers it.
            if (y >= 50 && y - 50 < second.height() && x < second.width())
                expected = second.pixel(x, y - 50);
            else if (y < first.height() && x < first.width())
                expected = first.pixel(x, y);
            // Stops at the first wrong pixel; the list has 41 * 649 = 26609 of them, and one
            // mistake could otherwise report thousands.
            ASSERT_EQ(list.pixel(x, y), expected) << x << "," << y;
        }
    ASSERT_NE(ObjectBitmaps[1], nullptr);
    // Entries without a picture are still real bitmaps of size 0 x 0, so their size can be read
    // without a null check.
    for (int i = 3; i <= 100; ++i) {
        ASSERT_NE(ObjectBitmaps[i], nullptr) << i;
        EXPECT_EQ(ObjectBitmaps[i]->Width(), 0);
        EXPECT_EQ(ObjectBitmaps[i]->Height(), 0);
    }
    EXPECT_EQ(s.ui()->FrLevelEditor1->ui->ImPositionObjects->pos(), QPoint(72, -8));
}

TEST(LevelFrame, WidePictureIsCutAtTheListEdge) {
    Studio s([](ScratchFolder& folder) {
        QImage wide(60, 10, QImage::Format_RGB32);
        wide.fill(qRgb(0, 128, 0));
        wide.save(folder.filePath("images/object2.bmp"), "BMP");
    });
    const QImage list = s.ui()->FrLevelEditor1->ui->ImListObjects->picture();
    EXPECT_EQ(list.width(), 41);
    // Column 40 is the last of the list and row 55 lies inside the picture, which fills rows 50 to
    // 59. Row 60, checked next, is the first one below it and must be white.
    EXPECT_EQ(list.pixel(40, 55), qRgb(0, 128, 0));
    EXPECT_EQ(list.pixel(40, 60), kWhite);
}

TEST(LevelFrame, FrameClickChangesNoPixel) {
    Studio s;
    Studio::click(s.ui()->SpeedButton2);
    TFrLevelEditor* frame = s.ui()->FrLevelEditor1;
    // Lets the pending layout and show events run, so that the scroll bars have settled before
    // they are checked and the frame is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(frame->verticalScrollBar()->isVisible());
    const QImage before = frame->ui->ImListObjects->picture();
    // Kept beside the stored picture because a repaint could change the look of the frame while
    // the picture stays the same.
    const QImage shownBefore = frame->grab().toImage();
    // The strip between the list and the placement area belongs to the frame itself.
    Studio::click(frame->client(), QPoint(55, 100));
    // The brush is canvas state, not a pixel: it is black after the click, yet both images must
    // equal those taken before.
    EXPECT_EQ(frame->ui->ImListObjects->Canvas().brushColor(), kBlack);
    EXPECT_EQ(frame->ui->ImListObjects->picture(), before);
    EXPECT_EQ(frame->grab().toImage(), shownBefore);
    EXPECT_TRUE(s.errors.messages().isEmpty());
}

TEST(StartupFailure, MissingStagePictureLeavesLevelFrameUnstarted) {
    Studio s([](ScratchFolder& folder) { folder.remove("images/object1.bmp"); });
    ASSERT_EQ(s.errors.messages().size(), 1);
    EXPECT_TRUE(s.errors.messages()[0].contains("images/object1.bmp"));
    // The outlines came before the picture.
    EXPECT_EQ(s.ui()->FrScriptEditor1->ui->imMain->picture().pixel(151, 96), kBlack);
    EXPECT_FALSE(s.ui()->FrScriptEditor1->ui->imekran1->hasPicture());
    // Start-up stopped in the scenario frame, so the level frame neither loaded a bitmap nor drew
    // its list.
    EXPECT_FALSE(s.ui()->FrLevelEditor1->ui->ImListObjects->hasPicture());
    EXPECT_EQ(ObjectBitmaps[1], nullptr);
    // The window works on: modes switch, and a click on the unstarted list turns it white.
    Studio::click(s.ui()->SpeedButton2);
    EXPECT_EQ(Mainform->windowTitle(), "Pelmora - Редактор уровня");
    Studio::click(s.ui()->FrLevelEditor1->client(), QPoint(55, 100));
    const QImage list = s.ui()->FrLevelEditor1->ui->ImListObjects->picture();
    // The click gives the list a picture of full size, although start-up had made none.
    EXPECT_EQ(list.size(), QSize(41, 649));
    EXPECT_EQ(list.pixel(10, 10), kWhite);
    // Still the one start-up error: neither the mode switch nor the click added another.
    EXPECT_EQ(s.errors.messages().size(), 1);
}

TEST(StartupFailure, InvalidObjectPictureStopsTheLevelFrameBeforeDrawing) {
    Studio s([](ScratchFolder& folder) { folder.write("images/object2.bmp", "not a picture"); });
    ASSERT_EQ(s.errors.messages().size(), 1);
    EXPECT_TRUE(s.errors.messages()[0].contains("images/object2.bmp"));
    EXPECT_TRUE(s.ui()->FrScriptEditor1->ui->imekran1->hasPicture());
    // Bitmap 1 was loaded before the bad second file was reached, but drawing waits for both, so
    // the list has no picture at all.
    ASSERT_NE(ObjectBitmaps[1], nullptr);
    EXPECT_EQ(ObjectBitmaps[1]->Width(), shipped("object1.bmp").width());
    EXPECT_FALSE(s.ui()->FrLevelEditor1->ui->ImListObjects->hasPicture());
}

TEST(Startup, ClosingTheMainWindowEndsTheProgram) {
    Studio s;
    // Run blocks in the event loop, so the close has to be scheduled beforehand. With Mainform as
    // the context object, the call is dropped if the window is destroyed first.
    QTimer::singleShot(50, Mainform, [] { Mainform->close(); });
    EXPECT_EQ(s.app->Run(), 0);
}

}  // namespace
