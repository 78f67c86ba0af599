// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both roads walked with the pointer alone, through the real modal windows: after every page
// switch and every window that closes, the window the author is left with is compared pixel for
// pixel with its picture in tests/appearance/pointer/. Those pictures were drawn by the studio
// before it had any keyboard help, so a focus rectangle or a keyboard cell that shows up after a
// click hid, closed or switched something is caught here.
// PELMORA_RECORD_POINTER=<folder> writes the pictures instead of comparing them.
#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "events/tfreventseditor.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "tests/appearance/recordedlook.h"
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspinedit.h"

#include "ui_tfreventseditor.h"

#include "ui_tfmcreateactive.h"
#include "ui_tfmnewevent.h"
#include "ui_tfmnewfon.h"
#include "ui_tfmnewobject.h"
#include "ui_tfmnumbercadre.h"
#include "ui_tfmworkdirectory.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

namespace {

const QString kWalkFolder = QStringLiteral("/tmp/pelmora-pointer-walk");
const QString kWalkReferences = QStringLiteral(PELMORA_SOURCE_DIR "/tests/appearance/pointer");

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void clickAndSettle(QWidget* widget, QPoint at = QPoint()) {
    Studio::click(widget, at);
    settle();
}

void clickTab(QTabWidget* pages, int index) {
    QTabBar* bar = pages->tabBar();
    clickAndSettle(bar, bar->tabRect(index).center());
    ASSERT_EQ(pages->currentIndex(), index);
}

void clickCell(TDrawGrid* grid, int col, int row) {
    const TRect r = grid->CellRect(col, row);
    ASSERT_FALSE(r.isEmpty()) << col << "," << row;
    clickAndSettle(grid, QPoint(r.Left + 1, r.Top + 1));
}

// A box clicked into and its text typed over, as an author does it with the pointer and digits.
void typeInto(QLineEdit* box, int value) {
    clickAndSettle(box);
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
}

// The window as it stands compared with its picture, or the picture written when recording.
void expectLooksAsBefore(QWidget* window, const QString& name) {
    // On a desktop the window manager makes the window under a closed one active again; the
    // offscreen platform leaves that to the program.
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    settle();
    expectLooksAsRecorded(window, kWalkReferences, "PELMORA_RECORD_POINTER", name);
}

// Opens a modal window by a click and runs `inside` in it; the test fails unless it opened.
void openByClick(QWidget* control, QPoint at, const std::function<void(QWidget*)>& inside) {
    bool opened = false;
    modal::whenShown([&](QWidget* window) {
        opened = true;
        settle();
        inside(window);
    });
    clickAndSettle(control, at);
    EXPECT_TRUE(opened) << "no window opened for a click on "
                        << control->objectName().toStdString();
}

void openByClick(QWidget* control, const std::function<void(QWidget*)>& inside) {
    openByClick(control, QPoint(), inside);
}

// The file dialog answered with a path, or cancelled when the path is empty.
void answerFileDialog(QWidget* window, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A window's close box, as the window manager asks it.
void closeBox(QWidget* window) {
    window->close();
    settle();
}

QString writeSheet() {
    // Four colours in quarters, so that the fragments differ.
    QImage sheet(40, 30, QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, 20, 15, QColor(200, 30, 30));
    painter.fillRect(20, 0, 20, 15, QColor(30, 160, 40));
    painter.fillRect(0, 15, 20, 15, QColor(30, 40, 190));
    painter.fillRect(20, 15, 20, 15, QColor(230, 210, 40));
    painter.end();
    const QString path = kWalkFolder + "/work/images/sheet.png";
    EXPECT_TRUE(sheet.save(path, "PNG"));
    return path;
}

QString writeStrip() {
    QImage strip(90, 30, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 30, 30, QColor(220, 60, 60));
    painter.fillRect(30, 0, 30, 30, QColor(60, 200, 60));
    painter.fillRect(60, 0, 30, 30, QColor(60, 60, 220));
    painter.end();
    const QString path = kWalkFolder + "/work/strip.bmp";
    EXPECT_TRUE(strip.save(path, "BMP"));
    return path;
}

class PointerWalk : public ::testing::Test {
protected:
    void SetUp() override {
        // A caret that never blinks, so that a box with the caret in it looks the same at any
        // moment of the grab.
        QApplication::setCursorFlashTime(0);
        // Kept, not emptied: ctest runs these tests side by side in the same folder.
        QDir().mkpath(kWalkFolder + "/work/images");
        studio = std::make_unique<Studio>();
        studio->ui()->EDirectory->setText(kWalkFolder + "/work");
        // A folder of a fixed name, so that what the box shows after "Да" is the same on every
        // machine.
        before = QDir::currentPath();
        QDir::setCurrent(kWalkFolder + "/work");
        Mainform->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Mainform));
    }
    void TearDown() override {
        QDir::setCurrent(before);
        studio.reset();
        QApplication::setCursorFlashTime(1000);
    }
    std::unique_ptr<Studio> studio;
    QString before;
};

TEST_F(PointerWalk, BackgroundRoad) {
    const QString sheet = writeSheet();
    openByClick(studio->ui()->SpeedButton4, [&](QWidget* chooser) {
        openByClick(FmNewObject->ui->sbFonCreate, [&](QWidget* editor) {
            ASSERT_EQ(editor, fmNewFon);
            auto& ui = *fmNewFon->ui;
            expectLooksAsBefore(editor, "background-opened");
            openByClick(ui.BitBtn4, [](QWidget* dialog) { answerFileDialog(dialog, {}); });
            expectLooksAsBefore(editor, "background-load-cancelled");
            openByClick(ui.BitBtn4, [&](QWidget* dialog) { answerFileDialog(dialog, sheet); });
            expectLooksAsBefore(editor, "background-loaded");
            typeInto(ui.SpinEdit1, 4);
            typeInto(ui.SpinEdit2, 3);
            clickAndSettle(ui.BitBtn1);
            expectLooksAsBefore(editor, "background-split");
            clickCell(ui.DrawGrid1, 1, 0);
            clickTab(ui.PageControl1, 1);
            expectLooksAsBefore(editor, "background-compose-page");
            typeInto(ui.SpinEdit3, 300);
            typeInto(ui.SpinEdit4, 200);
            clickAndSettle(ui.BitBtn3);
            expectLooksAsBefore(editor, "background-determined");
            clickCell(ui.DrawGrid3, 0, 1);
            clickCell(ui.DrawGrid2, 2, 1);
            clickCell(ui.DrawGrid2, 3, 2);
            expectLooksAsBefore(editor, "background-placed");
            clickTab(ui.PageControl1, 2);
            expectLooksAsBefore(editor, "background-generate-page");
            clickAndSettle(ui.BitBtn6);
            expectLooksAsBefore(editor, "background-generated");
            clickTab(ui.PageControl1, 0);
            expectLooksAsBefore(editor, "background-load-page-again");
            clickTab(ui.PageControl1, 1);
            expectLooksAsBefore(editor, "background-compose-page-again");
            closeBox(editor);
        });
        expectLooksAsBefore(chooser, "background-chooser-after-editor");
        closeBox(chooser);
    });
    expectLooksAsBefore(Mainform, "background-main-after-chooser");
}

TEST_F(PointerWalk, ActiveRoad) {
    const QString strip = writeStrip();
    openByClick(studio->ui()->SpeedButton4, [&](QWidget* chooser) {
        openByClick(FmNewObject->ui->sbActiveCreate, [&](QWidget* dialog) {
            ASSERT_EQ(dialog, fmCreateActive);
            auto& ui = *fmCreateActive->ui;
            expectLooksAsBefore(dialog, "active-opened");
            typeInto(ui.seQuanCadre, 3);
            openByClick(ui.sbLoadImage, [](QWidget* files) { answerFileDialog(files, {}); });
            expectLooksAsBefore(dialog, "active-load-cancelled");
            openByClick(ui.sbLoadImage, [&](QWidget* files) { answerFileDialog(files, strip); });
            expectLooksAsBefore(dialog, "active-loaded");
            clickAndSettle(ui.imCourse, QPoint(ui.imCourse->width() / 2, 3));
            openByClick(ui.Panel2, QPoint(5, 5), [](QWidget* numbers) {
                auto* box = numbers->findChild<TSpinEdit*>("seNumberCadre");
                ASSERT_NE(box, nullptr);
                typeInto(box, 2);
                clickAndSettle(numbers->findChild<QWidget*>("SpeedButton1"));
            });
            expectLooksAsBefore(dialog, "active-frame-by-yes");
            openByClick(ui.Panel5, QPoint(5, 5), [](QWidget* numbers) {
                auto* box = numbers->findChild<TSpinEdit*>("seNumberCadre");
                ASSERT_NE(box, nullptr);
                typeInto(box, 3);
                closeBox(numbers);
            });
            expectLooksAsBefore(dialog, "active-frame-by-close-box");
            clickAndSettle(ui.SpeedButton1);
            EXPECT_FALSE(dialog->isVisible());
        });
        expectLooksAsBefore(chooser, "active-chooser-after-dialog");
        openByClick(FmNewObject->ui->sbActiveCreate, [](QWidget* dialog) { closeBox(dialog); });
        expectLooksAsBefore(chooser, "active-chooser-after-close-box");
        closeBox(chooser);
    });
    expectLooksAsBefore(Mainform, "active-main-after-chooser");
}

TEST_F(PointerWalk, MainWindowDialogsAndEditors) {
    clickAndSettle(studio->ui()->SpeedButton2);
    expectLooksAsBefore(Mainform, "main-level");
    clickAndSettle(studio->ui()->SpeedButton3);
    expectLooksAsBefore(Mainform, "main-events");
    // The working directory dialog closed by each of its ways.
    openByClick(studio->ui()->SpeedButton5, [](QWidget* dialog) {
        clickAndSettle(fmWorkDirectory->ui->sbOk);
        EXPECT_FALSE(dialog->isVisible());
    });
    expectLooksAsBefore(Mainform, "main-after-directory-yes");
    openByClick(studio->ui()->SpeedButton5, [](QWidget* dialog) {
        clickAndSettle(fmWorkDirectory->ui->sbCancel);
        EXPECT_FALSE(dialog->isVisible());
    });
    expectLooksAsBefore(Mainform, "main-after-directory-cancel");
    openByClick(studio->ui()->SpeedButton5, [](QWidget* dialog) { closeBox(dialog); });
    expectLooksAsBefore(Mainform, "main-after-directory-close-box");
    // The row menu closed by a click beside it, then the new condition dialog it opens.
    bool menuOpened = false;
    modal::whenPopup([&](QMenu* menu) {
        menuOpened = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-5, -5));
        menu->close();
    });
    clickAndSettle(eventsEditorState().RowButtons[1]);
    settle();
    EXPECT_TRUE(menuOpened);
    expectLooksAsBefore(Mainform, "main-after-row-menu");
    bool dialogOpened = false;
    modal::whenPopup([&](QMenu* menu) {
        modal::whenShown([&](QWidget* dialog) {
            dialogOpened = true;
            settle();
            bool categoryOpened = false;
            modal::whenPopup([&](QMenu* category) {
                categoryOpened = true;
                category->close();
            });
            clickAndSettle(fmNewEvent->ui->imEvent2, QPoint(5, 5));
            EXPECT_TRUE(categoryOpened);
            expectLooksAsBefore(dialog, "newcondition-after-category-menu");
            closeBox(dialog);
        });
        modal::chooseItem(menu, QStringLiteral("новая строка"));
    });
    clickAndSettle(eventsEditorState().RowButtons[1]);
    settle();
    EXPECT_TRUE(dialogOpened);
    expectLooksAsBefore(Mainform, "main-after-new-condition");
    clickAndSettle(studio->ui()->SpeedButton1);
    expectLooksAsBefore(Mainform, "main-scenario");
}

// The events frame scrolls to the strip's keyboard item when Tab or an arrow brings the keyboard
// there, and at no other time: with the strip holding the focus, the author scrolls the frame
// with the pointer, and a menu or a dialog closing, or the window coming back, leaves it there.
TEST_F(PointerWalk, TheEventsFrameStaysWhereTheAuthorScrolledIt) {
    clickAndSettle(studio->ui()->SpeedButton3);
    TFrEventsEditor* frame = studio->ui()->FrEventsEditor1;
    TPanel* strip = frame->ui->Panel1;
    for (int i = 0; i < 40 && QApplication::focusWidget() != strip; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Mainform,
                        Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), strip);
    // The strip is taller than its frame; Tab brought its first item into view.
    QScrollBar* down = frame->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the strip is taller than its frame";
    settle();
    ASSERT_EQ(down->value(), 0);

    // The wheel scrolls the frame to its end.
    QWidget* view = frame->viewport();
    for (int turn = 0; turn < 20 && down->value() < down->maximum(); ++turn) {
        const QPointF at = view->rect().center();
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        settle();
    }
    const int scrolled = down->value();
    ASSERT_GT(scrolled, 0);
    ASSERT_EQ(QApplication::focusWidget(), strip);

    bool menuOpened = false;
    modal::whenPopup([&](QMenu* menu) {
        menuOpened = true;
        menu->close();
    });
    clickAndSettle(eventsEditorState().RowButtons[1]);
    EXPECT_TRUE(menuOpened);
    settle();
    EXPECT_EQ(down->value(), scrolled) << "a menu closed";

    openByClick(studio->ui()->SpeedButton5, [](QWidget*) { clickAndSettle(fmWorkDirectory->ui->sbCancel); });
    settle();
    EXPECT_EQ(QApplication::focusWidget(), strip);
    EXPECT_EQ(down->value(), scrolled) << "a dialog closed";

    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(Mainform);
    settle();
    EXPECT_EQ(down->value(), scrolled) << "the window active again";

    // Tab back to the strip brings its keyboard item into view again.
    QTest::keyClick(strip, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), strip);
    EXPECT_EQ(down->value(), 0) << "Tab came back to the strip's first item";
}

}  // namespace
