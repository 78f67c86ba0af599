// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The events editor frame in the real main window: its icon strip, condition row 1 and the
// row menu.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "events/tfreventseditor.h"
#include "shell/entry.h"
#include "shell/tmainform.h"
#include "tests/events/eventsstudio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "ui_tfmnewevent.h"
#include "ui_tfreventseditor.h"
#include "ui_tmainform.h"

namespace {

// Checks what the events editor holds after startup and how its buttons, row menu and new
// condition dialog respond. Except for the shipped-pictures test, the tests start an EventsStudio,
// which writes plain-coloured icons and creates the windows, and then read the outcome through the
// shared eventsEditorState(). Menu tests press a button and look up the menu and its point in
// studio.popups; a menu choice or a dialog handler has to be set up before the press that needs
// it. An icon's colour tells which file it was loaded from. Both helpers here need a living
// studio, since frame() goes through Mainform.
TFrEventsEditor* frame() {
    return Mainform->ui->FrEventsEditor1;
}
EventsEditorState& state() {
    return eventsEditorState();
}

}  // namespace

TEST(EventsEditorFrame, StripHasTwentyTouchingIconsFrom201To860) {
    EventsStudio studio;
    studio.showEventsEditor();
    EXPECT_TRUE(studio.errors.messages().isEmpty())
        << studio.errors.messages().join("\n").toStdString();

    EXPECT_TRUE(state().EventIconFolder.isEmpty());
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        TSpeedButton* button = state().EventButtons[i];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), frame()->ui->Panel1);
        // The strip starts where the 201 pixel wide "Все события" button ends: button 1 is at 33 *
        // 1 + 168 = 201 and button 20 at 33 * 20 + 168 = 828.
        EXPECT_EQ(button->geometry(), QRect(33 * i + 168, 0, 33, 33));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_TRUE(button->isVisible());
        // The first seven show the categories' pictures (event8 for the seventh); the spare
        // thirteen all show event7.
        const int picture = i <= 6 ? i : (i == 7 ? 8 : 7);
        EXPECT_EQ(state().EventIconPaths[i], QStringLiteral("images/event%1.bmp").arg(picture));
        // solidColour gives 0 for a missing or mixed picture, so this also fails when the glyph is
        // empty or was drawn with other colours in it.
        EXPECT_EQ(solidColour(button->glyph()), iconColour(picture));
    }
    EXPECT_EQ(state().EventButtons[1]->x(), 201);
    // QRect::right() is the last pixel inside the rectangle, so button 20 ends at 828 + 33 - 1 =
    // 860. The panel is 863 wide, which leaves two pixels free after it.
    EXPECT_EQ(state().EventButtons[20]->geometry().right(), 860);
    EXPECT_EQ(frame()->ui->Panel1->width(), 863);
    EXPECT_EQ(frame()->ui->Panel1->height(), 545);
    EXPECT_TRUE(frame()->ui->Panel1->Caption().isEmpty());
    EXPECT_EQ(frame()->ui->SpeedButton1->geometry(), QRect(0, 0, 201, 33));
    EXPECT_EQ(frame()->ui->SpeedButton1->text(), QStringLiteral("Все события"));
    // The panel is taller than the frame shows, so the frame scrolls down but not across.
    EXPECT_EQ(frame()->verticalScrollBar()->maximum(), 545 - frame()->viewport()->height());
    EXPECT_GT(frame()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(frame()->horizontalScrollBar()->maximum(), 0);
}

TEST(EventsEditorFrame, ConditionRowOneStandsUnderTheAllEventsButton) {
    EventsStudio studio;
    studio.showEventsEditor();

    TSpeedButton* row = state().RowButtons[1];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parentWidget(), frame()->ui->Panel1);
    EXPECT_EQ(row->geometry(), QRect(0, 33, 33, 33));
    EXPECT_EQ(row->text(), QStringLiteral("1"));
    EXPECT_TRUE(row->isVisible());

    QLabel* label = state().RowLabels[1];
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), frame()->ui->Panel1);
    EXPECT_EQ(label->pos(), QPoint(40, 43));
    EXPECT_EQ(label->text(), QStringLiteral("Новое условие"));
    // The label has to fit its caption exactly; a fixed size would cut off a longer text or leave
    // a gap.
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_TRUE(label->isVisible());

    // Slots 2 to 20 have to be null, not merely hidden, because other tests take a null slot 2 as
    // proof that no row was added.
    for (int i = 2; i <= 20; ++i) {
        EXPECT_EQ(state().RowButtons[i], nullptr) << i;
        EXPECT_EQ(state().RowLabels[i], nullptr) << i;
    }
}

// One way of pressing a button that opens the row menu. `name` becomes the suffix of the test's
// name, so it has to be unique in the list and made of letters and digits.
struct RowMenuCase {
    const char* name;
    bool allEvents;  // press "Все события" instead of "1"
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this by argument type and prints the case's name with it; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const RowMenuCase& row, std::ostream* out) {
    *out << row.name;
}

class RowMenu : public ::testing::TestWithParam<RowMenuCase> {};

TEST_P(RowMenu, OpensAtMainWindowPlusFrameAndRowTopPlusPointer) {
    EventsStudio studio;
    studio.showEventsEditor();
    // The expected point below is worked out from this position, so a window placed elsewhere
    // stops the test here instead of failing later with a puzzling offset.
    ASSERT_EQ(QPoint(Mainform->Left(), Mainform->Top()), QPoint(179, 153));

    // The cast gives both branches of the conditional one pointer type.
    QWidget* pressed = GetParam().allEvents ? static_cast<QWidget*>(frame()->ui->SpeedButton1)
                                            : state().RowButtons[1].data();
    pressAt(pressed, GetParam().button, QPoint(5, 7), GetParam().modifiers);

    // pressAt sends a press and a release, so a count of one also shows that the menu does not
    // open for both.
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    EXPECT_EQ(studio.popups.opened()[0].menu, frame()->ui->PopupMenu1);
    // Across, 179 + 5 = 184; down, 153 + 32 + 33 + 7 = 225. The 33 is the top of row 1 and is
    // expected for "Все события" too, although that button itself stands at 0.
    EXPECT_EQ(studio.popups.opened()[0].point, QPoint(184, 225));
    // No choice was queued, so PopupLog closed the menu with Escape, and nothing may be left open.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EventsEditorFrame, RowMenu,
    ::testing::Values(RowMenuCase{"RowOneLeft", false, Qt::LeftButton, Qt::NoModifier},
                      RowMenuCase{"RowOneRight", false, Qt::RightButton, Qt::NoModifier},
                      RowMenuCase{"RowOneMiddle", false, Qt::MiddleButton, Qt::NoModifier},
                      RowMenuCase{"RowOneShiftLeft", false, Qt::LeftButton, Qt::ShiftModifier},
                      RowMenuCase{"AllEventsLeft", true, Qt::LeftButton, Qt::NoModifier},
                      RowMenuCase{"AllEventsRight", true, Qt::RightButton, Qt::NoModifier},
                      RowMenuCase{"AllEventsMiddle", true, Qt::MiddleButton, Qt::NoModifier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventsEditorFrame, RowMenuFollowsTheMainWindowWhenMoved) {
    EventsStudio studio;
    studio.showEventsEditor();
    Mainform->move(300, 200);
    // Lets pending events run, so that the move has taken effect before the position is read.
    QTest::qWait(0);
    ASSERT_EQ(QPoint(Mainform->Left(), Mainform->Top()), QPoint(300, 200));

    pressAt(state().RowButtons[1], Qt::LeftButton, QPoint(10, 2));
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    // The offsets are those of the unmoved window: 300 + 10 = 310 across and 200 + 32 + 33 + 2 =
    // 267 down. A point remembered from startup would fail here.
    EXPECT_EQ(studio.popups.opened()[0].point, QPoint(310, 200 + 32 + 33 + 2));
}

TEST(EventsEditorFrame, RowMenuOffersItsThreeItems) {
    EventsStudio studio;
    // The menu is read without being opened, so the editor need not be shown first.
    EXPECT_EQ(itemTexts(frame()->ui->PopupMenu1),
              (QStringList{"новая строка", "Группа событий", "комментарий"}));
    for (const QAction* action : frame()->ui->PopupMenu1->actions()) {
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(action->menu(), nullptr);
    }
}

TEST(EventsEditorFrame, GroupAndCommentItemsDoNothing) {
    EventsStudio studio;
    studio.showEventsEditor();
    for (const QString& item : {QStringLiteral("Группа событий"), QStringLiteral("комментарий")}) {
        // A queued choice serves one menu, so it is set again before each press.
        studio.popups.chooseNext(item);
        pressAt(state().RowButtons[1], Qt::LeftButton, QPoint(3, 3));
    }
    EXPECT_EQ(studio.popups.opened().size(), 2u);
    // The studio's destructor clears this pointer, so a dialog from an earlier test cannot be
    // mistaken for one opened here.
    EXPECT_EQ(fmNewEvent, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(state().RowButtons[2], nullptr);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}

TEST(EventsEditorFrame, IconButtonsDoNothing) {
    EventsStudio studio;
    studio.showEventsEditor();
    // Takes both ends of the two groups: 1 and 7 show category pictures, 8 and 20 are spares.
    for (int i : {1, 7, 8, 20}) QTest::mouseClick(state().EventButtons[i], Qt::LeftButton);
    EXPECT_TRUE(studio.popups.opened().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(state().RowButtons[2], nullptr);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}

// Opens the dialog twice with a different working directory each time. The two icon sets differ in
// shade, so the first icon's colour shows which folder the dialog read.
TEST(EventsEditorFrame, NewLineOpensAFreshDialogEachTimeAndAddsNoRow) {
    EventsStudio studio;
    studio.showEventsEditor();
    writeEventIcons(studio.folder.filePath("first/images"), 0);
    writeEventIcons(studio.folder.filePath("second/images"), 7);
    Mainform->ui->EDirectory->setText(studio.folder.filePath("first"));

    std::vector<TfmNewEvent*> shown;
    std::vector<QRgb> firstIcon;
    for (const QString& folder : {QStringLiteral("first"), QStringLiteral("second")}) {
        Mainform->ui->EDirectory->setText(studio.folder.filePath(folder));
        // Registered before the press because the dialog is modal and has to be examined and
        // closed from inside its own run.
        modal::whenShown([&](QWidget* window) {
            auto* dialog = qobject_cast<TfmNewEvent*>(window);
            // A window of another type is stored as null, so the checks after the loop report it
            // instead of this handler crashing on it.
            shown.push_back(dialog);
            if (dialog) {
                EXPECT_EQ(dialog, fmNewEvent);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Новое событие"));
                // Modal: the main window takes no input while it is open.
                EXPECT_EQ(QApplication::activeModalWidget(), dialog);
                firstIcon.push_back(solidColour(dialog->ui->imEvent1->picture()));
            }
            // Outside the `if`, so that an unexpected window is closed as well and cannot hold up
            // the test.
            window->close();
        });
        studio.popups.chooseNext(QStringLiteral("новая строка"));
        pressAt(state().RowButtons[1], Qt::LeftButton, QPoint(5, 7));
    }

    ASSERT_EQ(shown.size(), 2u);
    ASSERT_NE(shown[0], nullptr);
    ASSERT_NE(shown[1], nullptr);
    // Different addresses prove two dialogs because the first still exists: the next lines call
    // into both after closing, so the test relies on a close that hides a dialog without deleting
    // it.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(shown[0]->isVisible());
    EXPECT_FALSE(shown[1]->isVisible());
    EXPECT_EQ(fmNewEvent, shown[1]);
    // The shade changes the green part alone: qRgb(25, 120, 210) from the first folder and
    // qRgb(25, 127, 210) from the second.
    EXPECT_EQ(firstIcon, (std::vector<QRgb>{iconColour(1, 0), iconColour(1, 7)}));
    EXPECT_EQ(state().ConditionIconFolder, studio.folder.filePath("second"));
    EXPECT_EQ(state().RowButtons[2], nullptr);
    EXPECT_EQ(state().RowLabels[1]->text(), QStringLiteral("Новое условие"));
    EXPECT_TRUE(studio.errors.messages().isEmpty())
        << studio.errors.messages().join("\n").toStdString();
}

// One way for an icon to fail at startup: `options` either leaves the file out or fills it with
// bytes that are no picture.
struct StartupFailure {
    const char* name;
    StudioOptions options;
};

void PrintTo(const StartupFailure& row, std::ostream* out) {
    *out << row.name;
}

class StartupIconFailure : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(StartupIconFailure, StopsTheStripAtThatButtonAndTheStudioGoesOn) {
    EventsStudio studio(GetParam().options);

    // Exactly one message: the strip stops at the first failure instead of reporting the buttons
    // after it.
    ASSERT_EQ(studio.errors.messages().size(), 1)
        << studio.errors.messages().join("\n").toStdString();
    EXPECT_TRUE(studio.errors.messages()[0].contains(QStringLiteral("images/event3.bmp")))
        << studio.errors.messages()[0].toStdString();

    for (int i = 1; i <= 3; ++i) ASSERT_NE(state().EventButtons[i], nullptr) << i;
    // Button 3 is already in place, at 33 * 3 + 168 = 267, when its picture fails, so it stays in
    // the strip with an empty glyph.
    EXPECT_EQ(state().EventButtons[3]->geometry(), QRect(267, 0, 33, 33));
    EXPECT_TRUE(state().EventButtons[3]->glyph().isNull());
    EXPECT_EQ(solidColour(state().EventButtons[2]->glyph()), iconColour(2));
    for (int i = 4; i <= 20; ++i) EXPECT_EQ(state().EventButtons[i], nullptr) << i;
    // The panel has its full width of 863 just when the strip is complete.
    EXPECT_EQ(frame()->ui->Panel1->width(), 721);
    EXPECT_EQ(state().RowButtons[1], nullptr);
    EXPECT_EQ(state().RowLabels[1], nullptr);
    // Searches the panel itself, so a label that was created but not stored in RowLabels would be
    // found too.
    const auto labels = frame()->ui->Panel1->findChildren<QLabel*>();
    EXPECT_TRUE(labels.isEmpty());

    // The main window still works: the mode buttons switch, and "Все события" opens the row
    // menu where row 1 would stand.
    studio.showEventsEditor();
    EXPECT_EQ(Mainform->windowTitle(), QStringLiteral("Pelmora - Редактор событий"));
    pressAt(frame()->ui->SpeedButton1, Qt::LeftButton, QPoint(5, 7));
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    EXPECT_EQ(studio.popups.opened()[0].point, QPoint(184, 225));
    // Still the startup message alone: showing the editor and opening the menu added none.
    EXPECT_EQ(studio.errors.messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EventsEditorFrame, StartupIconFailure,
    ::testing::Values(StartupFailure{"Missing", {QStringLiteral("event3.bmp"), {}}},
                      StartupFailure{"NotAPicture", {{}, QStringLiteral("event3.bmp")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventsEditorFrame, ShippedPicturesFillTheStrip) {
    // Checked before any window is created, so a source tree without the pictures skips the test
    // with nothing to undo.
    for (int n = 1; n <= 8; ++n)
        if (!QFile::exists(ScratchFolder::shippedImages() + QStringLiteral("/event%1.bmp").arg(n)))
            GTEST_SKIP() << "the shipped pictures are not in the source tree";
    ScratchFolder folder;  // a copy of the shipped images/
    ErrorRecorder errors;
    eventsEditorState().reset();
    {
        // Created directly, not through EventsStudio, which would use generated icons. The inner
        // block destroys the application before the shared state is reset below it.
        TApplication app;
        CreateStartupWindows(app);
        EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
        for (int i = 1; i <= 20; ++i) {
            ASSERT_NE(state().EventButtons[i], nullptr) << i;
            EXPECT_EQ(state().EventButtons[i]->glyph().size(), QSize(33, 33)) << i;
            if (i > 8) {
                // Buttons 8 to 20 share one picture, so the spares after 8 are compared with it.
                EXPECT_EQ(state().EventButtons[i]->glyph(), state().EventButtons[8]->glyph()) << i;
            }
        }
        // Button 7 shows event8 and button 8 shows event7; equal glyphs would mean the two had
        // been mixed up.
        EXPECT_NE(state().EventButtons[7]->glyph(), state().EventButtons[8]->glyph());
        EXPECT_EQ(frame()->ui->Panel1->width(), 863);
        EXPECT_NE(state().RowButtons[1], nullptr);
    }
    eventsEditorState().reset();
}
