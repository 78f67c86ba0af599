// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What an author who works with the pointer sees: every window at rest and after clicks on its
// controls, compared pixel for pixel with the pictures in tests/appearance/clicked/. Keyboard
// help (focus rectangles, the keyboard cell of a grid) must never show for a click.
// PELMORA_RECORD_CLICKED=<folder> writes the pictures instead of comparing them.
#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "events/eventseditorstate.h"
#include "events/tfmcompare1.h"
#include "events/tfmnewevent.h"
#include "events/tfmtimersetup.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "tests/appearance/recordedlook.h"
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/tdirectorylistbox.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "toolkit/widgets/tspinedit.h"

#include "ui_tfmcompare1.h"
#include "ui_tfmcreateactive.h"
#include "ui_tfmnewevent.h"
#include "ui_tfmnewfon.h"
#include "ui_tfmnewobject.h"
#include "ui_tfmnumbercadre.h"
#include "ui_tfmtimersetup.h"
#include "ui_tfmworkdirectory.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabBar>

namespace {

// The path is drawn into the pictures through EDirectory and the folder list, so a change here
// calls for recording them again.
const QString kFixedFolder = QStringLiteral("/tmp/pelmora-clicked-pixels");
const QString kReferences = QStringLiteral(PELMORA_SOURCE_DIR "/tests/appearance/clicked");

// The assertion returns from this helper alone: when a test body calls it and the window does not
// become active, the test is marked failed but its next lines still run. A failure inside SetUp is
// different, since the framework then skips the test body and goes on to TearDown.
void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Events still queued after the click are handled before returning, so the next click or picture
// meets the window with the click's effects in place.
void click(QWidget* widget, QPoint at = QPoint()) {
    Studio::click(widget, at);
    QApplication::processEvents();
}

// Drains pending repaints, then hands over to the four-argument overload with this suite's folder
// and recording variable. All tests share that one folder, so each name must be unique across the
// suite.
void expectLooksAsRecorded(QWidget* window, const QString& name) {
    QApplication::processEvents();
    expectLooksAsRecorded(window, kReferences, "PELMORA_RECORD_CLICKED", name);
}

class ClickedPixels : public ::testing::Test {
protected:
    void SetUp() override {
        // A caret that never blinks, so that a box with the caret in it looks the same at any
        // moment of the grab.
        QApplication::setCursorFlashTime(0);
        studio = std::make_unique<Studio>();
        // Folders of fixed names, so that what the box and the folder list show is the same on
        // every machine.
        QDir().mkpath(kFixedFolder + "/work/images");
        studio->ui()->EDirectory->setText(kFixedFolder);
        activate(Mainform);
    }
    // The flash time belongs to the whole application, so it is set back for whatever runs next,
    // to a fixed 1000 ms and not to a value saved in SetUp.
    void TearDown() override {
        studio.reset();
        QApplication::setCursorFlashTime(1000);
    }
    std::unique_ptr<Studio> studio;
};

// The pictures build on each other: each holds the effects of all clicks before it, so moving or
// adding a click changes every later picture.
TEST_F(ClickedPixels, MainWindowInEachEditor) {
    expectLooksAsRecorded(Mainform, "main-rest");
    click(studio->ui()->SpeedButton2);
    expectLooksAsRecorded(Mainform, "main-level");
    click(studio->ui()->SpeedButton3);
    click(eventsEditorState().EventButtons[3]);
    expectLooksAsRecorded(Mainform, "main-events");
    click(studio->ui()->SpeedButton1);
    click(studio->ui()->EDirectory);
    expectLooksAsRecorded(Mainform, "main-directory");
}

TEST_F(ClickedPixels, ChooserAndWorkingDirectory) {
    Application->CreateForm(FmNewObject);
    activate(FmNewObject);
    click(FmNewObject->ui->SpeedButton3);
    expectLooksAsRecorded(FmNewObject, "chooser");
    // The current folder is shared by the whole process, so it is noted before the folder list is
    // used and put back at the end.
    const QString before = QDir::currentPath();
    TDirectoryListBox* list = fmWorkDirectory->ui->DirectoryListBox1;
    // SetUp made "images" inside this folder, which gives the list an entry to click.
    list->OpenFolder(kFixedFolder + "/work");
    activate(fmWorkDirectory);
    ASSERT_GT(list->count(), 0);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list box itself.
    click(list->viewport(), list->visualItemRect(list->item(0)).center());
    expectLooksAsRecorded(fmWorkDirectory, "workdirectory");
    QDir::setCurrent(before);
}

TEST_F(ClickedPixels, MapEditorPages) {
    activate(fmNewFon);
    // Tab indexes count from zero. The first picture relies on the page the form opens with, while
    // pages 1 and 2 are reached by clicking their tabs.
    auto* tabs = fmNewFon->ui->PageControl1->tabBar();
    click(fmNewFon->ui->DrawGrid1, QPoint(5, 5));
    click(fmNewFon->ui->SpinEdit1);
    expectLooksAsRecorded(fmNewFon, "mapeditor-load");
    click(tabs, tabs->tabRect(1).center());
    click(fmNewFon->ui->DrawGrid3, QPoint(5, 5));
    click(fmNewFon->ui->DrawGrid2, QPoint(5, 5));
    click(fmNewFon->ui->SpinEdit4);
    expectLooksAsRecorded(fmNewFon, "mapeditor-compose");
    click(tabs, tabs->tabRect(2).center());
    click(fmNewFon->ui->Edit1);
    expectLooksAsRecorded(fmNewFon, "mapeditor-generate");
}

TEST_F(ClickedPixels, ActiveObjectAndFrameNumberDialogs) {
    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    click(fmCreateActive->ui->RadioButton1);
    click(fmCreateActive->ui->SpinEdit1);
    // Aims 3 pixels inside the right edge at half height: a control 137 pixels square is clicked
    // at (134, 68).
    click(fmCreateActive->ui->imCourse, QPoint(fmCreateActive->ui->imCourse->width() - 3,
                                               fmCreateActive->ui->imCourse->height() / 2));
    click(fmCreateActive->ui->seQuanCadre);
    expectLooksAsRecorded(fmCreateActive, "activeobject");
    // Must be set up before the click on Panel2, because that click opens a modal dialog and does
    // not return until it closes. The handler runs meanwhile, takes its picture and closes the
    // dialog, which lets the test go on.
    modal::whenShown([](QWidget* numberDialog) {
        click(numberDialog->findChild<TSpinEdit*>("seNumberCadre"));
        expectLooksAsRecorded(numberDialog, "framenumber");
        numberDialog->close();
    });
    click(fmCreateActive->ui->Panel2, QPoint(5, 5));
    expectLooksAsRecorded(fmCreateActive, "activeobject-slot");
}

TEST_F(ClickedPixels, NewConditionAndValueDialogs) {
    Application->CreateForm(fmNewEvent);
    activate(fmNewEvent);
    // Registered ahead of the click for the same reason: the menu holds up the click until Escape
    // dismisses it, with no entry chosen.
    modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    click(fmNewEvent->ui->imEvent2, QPoint(5, 5));
    expectLooksAsRecorded(fmNewEvent, "newcondition");
    // This form and fmCompare1 are used without a CreateForm call, unlike fmNewEvent above.
    activate(fmTimerSetup);
    click(fmTimerSetup->ui->eSec);
    expectLooksAsRecorded(fmTimerSetup, "timersetup");
    activate(fmCompare1);
    click(fmCompare1->ui->RadioButton3);
    click(fmCompare1->ui->SpinEdit2);
    expectLooksAsRecorded(fmCompare1, "compare");
}

}  // namespace
