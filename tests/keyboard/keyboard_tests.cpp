// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio by keyboard alone, as an author who uses no pointer works it: shortcuts, Tab,
// the keys of the grids, the picker and the slots, Esc and Enter in the dialogs, the focus
// coming back when a dialog closes, the dotted focus only for the keyboard, and what assistive
// technology is told at every step.
#include "activeobject/activeobjectstate.h"
#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "events/eventseditorstate.h"
#include "events/tfmcompare1.h"
#include "events/tfmnewevent.h"
#include "events/tfmtimersetup.h"
#include "events/tfreventseditor.h"
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/accessibilitynews.h"
#include "toolkit/widgets/popup.h"
#include "toolkit/widgets/tdirectorylistbox.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "toolkit/widgets/tspinedit.h"

#include "ui_tfmcreateactive.h"
#include "ui_tfmnewevent.h"
#include "ui_tfmnewfon.h"
#include "ui_tfmnewobject.h"
#include "ui_tfmnumbercadre.h"
#include "ui_tfmworkdirectory.h"
#include "ui_tfreventseditor.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// What the studio tells assistive technology, as the platform's bridge would receive it.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString inserted;
};

class AssistiveListener {
public:
    AssistiveListener() {
        accessibility::install();
        accessibilitynews::setObserver([this](QAccessibleEvent& event) {
            Told told{event.type(), event.object(), event.child(), {}};
            if (event.type() == QAccessible::TextUpdated)
                told.inserted = static_cast<QAccessibleTextUpdateEvent&>(event).textInserted();
            mTold.push_back(told);
        });
    }
    ~AssistiveListener() { accessibilitynews::setObserver({}); }
    void clear() { mTold.clear(); }
    // Whether `object` (or its child) was told to have the focus.
    bool focusedOn(QObject* object, int child = -1) const {
        for (const Told& t : mTold)
            if (t.type == QAccessible::Focus && t.object == object && t.child == child) return true;
        return false;
    }
    // The new words of `object` (or its child), the last told.
    QString words(QObject* object, int child = -1) const {
        QString last;
        for (const Told& t : mTold)
            if (t.type == QAccessible::TextUpdated && t.object == object && t.child == child)
                last = t.inserted;
        return last;
    }
    bool modelReset(QObject* object) const {
        for (const Told& t : mTold)
            if (t.type == QAccessible::TableModelChanged && t.object == object) return true;
        return false;
    }

private:
    std::vector<Told> mTold;
};

void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void key(QWidget* to, int k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(to, Qt::Key(k), modifiers);
    QApplication::processEvents();
}

QImage look(QWidget* widget) {
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Events run until `done` holds (a shortcut presses its button for a moment before the click,
// and a closed dialog gives the focus back a moment later), or five seconds pass.
bool settleUntil(const std::function<bool()>& done) {
    for (int waited = 0; waited < 5000 && !done(); waited += 20) QTest::qWait(20);
    return done();
}

// Tab until `target` has the focus; false when it is never reached in a round.
bool tabTo(QWidget* window, QWidget* target) {
    for (int presses = 0; presses < 60; ++presses) {
        if (QApplication::focusWidget() == target) return true;
        key(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        resetActiveObjectState();
        studio = std::make_unique<Studio>();
        studio->ui()->EDirectory->setText(studio->folder.path());
        activate(Mainform);
    }
    void TearDown() override { studio.reset(); }

    std::unique_ptr<Studio> studio;
    AssistiveListener listener;
};

// --- the draw grid -----------------------------------------------------------------------

class GridKeys : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 200);
        grid = new TDrawGrid(&window);
        grid->setDefaultColWidth(20);
        grid->setDefaultRowHeight(20);
        grid->setColCount(6);
        grid->setRowCount(30);
        grid->setGeometry(0, 0, 84, 105);  // 4 columns and 5 rows start inside, 4 whole rows
        grid->setCellText(
            [](int col, int row) { return QStringLiteral("%1:%2").arg(col).arg(row); });
        auto* before = new QLineEdit(&window);
        before->setGeometry(100, 0, 50, 20);
        activate(&window);
        before->setFocus(Qt::MouseFocusReason);
    }
    QWidget window;
    TDrawGrid* grid = nullptr;
    AssistiveListener listener;
};

TEST_F(GridKeys, KeysMoveTheKeyboardCellOverTheShownCellsAndSelectNothing) {
    QSignalSpy selected(grid, &TDrawGrid::SelectCell);
    key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(listener.focusedOn(grid, 0));
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int col, row;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, 1, 0},
        {Qt::Key_Down, {}, 1, 1},
        {Qt::Key_End, {}, 3, 1},
        {Qt::Key_Right, {}, 3, 1},  // the last column on screen: the grid has no scrolling
        {Qt::Key_PageDown, {}, 3, 4},
        {Qt::Key_Down, {}, 3, 4},  // a page is 4 whole rows
        {Qt::Key_Home, {}, 0, 4},
        {Qt::Key_PageUp, {}, 0, 0},
        {Qt::Key_Up, {}, 0, 0},
        {Qt::Key_End, Qt::ControlModifier, 3, 4},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const Step& step : steps) {
        key(grid, step.key, step.modifiers);
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(step.col, step.row))
            << QKeySequence(step.key | step.modifiers).toString().toStdString();
    }
    EXPECT_EQ(selected.count(), 0);
    // Every move names the new cell as the grid's child, as Qt's item views do.
    EXPECT_TRUE(listener.focusedOn(grid, 4 * 6 + 3));
    EXPECT_TRUE(listener.focusedOn(grid, 1 * 6 + 1));
}

TEST_F(GridKeys, SpaceAndEnterSelectTheKeyboardCellAsAClickDoes) {
    QSignalSpy selected(grid, &TDrawGrid::SelectCell);
    key(QApplication::focusWidget(), Qt::Key_Tab);
    key(grid, Qt::Key_Down);
    key(grid, Qt::Key_Space);
    key(grid, Qt::Key_Right);
    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.at(0), (QVariantList{0, 1}));
    EXPECT_EQ(selected.at(1), (QVariantList{1, 1}));
    // After each, the cell's words are told again, so a changed content is heard: the whole of
    // its text, the place included.
    EXPECT_EQ(listener.words(grid, 1 * 6 + 1), QStringLiteral("1:1, столбец 2, строка 2"));
    // A click moves the keyboard cell to the clicked one.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(65, 85));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 4));
    EXPECT_EQ(selected.count(), 4);
}

TEST_F(GridKeys, TheKeyboardCellShowsForTheKeyboardOnlyAndNeverEntersTheCanvas) {
    const QImage atRest = look(grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(QApplication::focusWidget(), grid);  // a click leaves the focus where it was
    EXPECT_EQ(look(grid), atRest);
    key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    const QImage tabbed = look(grid);
    EXPECT_NE(tabbed, atRest);
    // The dotted rectangle lies on the border of cell (0, 0) only.
    for (int y = 0; y < tabbed.height(); ++y) {
        for (int x = 0; x < tabbed.width(); ++x) {
            if (tabbed.pixel(x, y) == atRest.pixel(x, y)) continue;
            ASSERT_TRUE(x < 20 && y < 20 && (x == 0 || y == 0 || x == 19 || y == 19))
                << x << "," << y;
        }
    }
    EXPECT_EQ(grid->picture(), atRest.copy(0, 0, grid->width(), grid->height()));
    // Back to the box by the pointer: the grid shows no focus.
    QTest::mouseClick(window.findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(look(grid), atRest);
}

TEST_F(GridKeys, FewerCellsAreToldAndTheKeyboardCellStaysInTheGrid) {
    key(QApplication::focusWidget(), Qt::Key_Tab);
    key(grid, Qt::Key_End, Qt::ControlModifier);
    listener.clear();
    grid->setColCount(2);
    grid->setRowCount(2);
    EXPECT_TRUE(listener.modelReset(grid));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1));
    listener.clear();
    grid->setColCount(2);  // the same count: nothing changed, nothing told
    EXPECT_FALSE(listener.modelReset(grid));
}

// --- the roads by keys ------------------------------------------------------------------

TEST_F(Keyboard, ShortcutsClickTheSpeedButtonsWhichTakeNoFocusAndShowTheirKeys) {
    const std::pair<TSpeedButton*, const char*> buttons[] = {
        {studio->ui()->SpeedButton1, "Ctrl+1"},
        {studio->ui()->SpeedButton2, "Ctrl+2"},
        {studio->ui()->SpeedButton3, "Ctrl+3"},
        {studio->ui()->SpeedButton4, "Ctrl+N"},
        {studio->ui()->SpeedButton5, "Ctrl+O"}};
    for (const auto& [button, keys] : buttons) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->shortcut().toString(), QString::fromLatin1(keys));
        EXPECT_TRUE(button->toolTip().contains(QString::fromLatin1(keys)));
        // What a screen reader or a script finds as the press action's key.
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(button)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{QString::fromLatin1(keys)});
    }
    key(studio->ui()->EDirectory, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(settleUntil(
        [] { return Mainform->windowTitle() == QStringLiteral("Pelmora - Редактор событий"); }));
    key(studio->ui()->EDirectory, Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(settleUntil(
        [] { return Mainform->windowTitle() == QStringLiteral("Pelmora - Редактор уровня"); }));
    // Esc never closes the main window.
    key(studio->ui()->EDirectory, Qt::Key_Escape);
    EXPECT_TRUE(Mainform->isVisible());
}

// "создать объект", "активный", the picker, a slot and its number, "Создание объекта": no
// pointer anywhere, and the focus back in the main window at the end.
TEST_F(Keyboard, TheActiveObjectRoadByKeysAlone) {
    QStringList seen;
    QPointer<QWidget> slotWithFocus;
    QString heardAfterNumber;
    modal::whenShown([&](QWidget* chooser) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        seen << chooser->windowTitle();
        modal::whenShown([&, chooser](QWidget* window) {
            auto* dialog = qobject_cast<TfmCreateActive*>(window);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            seen << dialog->windowTitle();
            // Tab in reading order reaches the picker and then every slot.
            ASSERT_TRUE(tabTo(dialog, dialog->ui->imCourse));
            key(dialog->ui->imCourse, Qt::Key_Up);
            EXPECT_EQ(activeObjectState().CurrentDirection, 2);
            EXPECT_EQ(listener.words(dialog->ui->imCourse), QStringLiteral("вверх"));
            key(dialog->ui->imCourse, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), dialog->ui->seQuanCadre);
            key(dialog->ui->seQuanCadre, Qt::Key_Tab);
            key(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), dialog->ui->Panel2);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->ui->Panel2)
                          ->text(QAccessible::Description),
                      QStringLiteral("пусто"));
            modal::whenShown([&](QWidget* numberDialog) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(numberDialog));
                seen << numberDialog->windowTitle();
                auto* box = numberDialog->findChild<TSpinEdit*>("seNumberCadre");
                ASSERT_NE(box, nullptr) << "not the frame number dialog";
                EXPECT_EQ(QApplication::focusWidget(), box);
                box->selectAll();
                QTest::keyClicks(box, "3");
                key(box, Qt::Key_Return);  // Enter does what "Да" does
            });
            key(dialog->ui->Panel2, Qt::Key_Space);
            settleUntil([&] { return QApplication::focusWidget() == dialog->ui->Panel2; });
            // Back on the slot that asked, which now holds frame 3, and says so.
            slotWithFocus = QApplication::focusWidget();
            EXPECT_EQ(slotWithFocus, dialog->ui->Panel2);
            heardAfterNumber = listener.words(dialog->ui->Panel2);
            EXPECT_TRUE(dialog->ui->Panel2->keyboardFocusShown());
            key(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            settleUntil([&] { return !dialog->isVisible(); });
            seen << (dialog->isVisible() ? "still open" : "closed");
            // Once back in the chooser, Esc closes it.
            QTimer::singleShot(300, chooser, [chooser] {
                EXPECT_EQ(QApplication::activeWindow(), chooser);
                key(QApplication::focusWidget() ? QApplication::focusWidget() : chooser,
                    Qt::Key_Escape);
            });
        });
        key(chooser, Qt::Key_2, Qt::ControlModifier);
    });
    studio->ui()->EDirectory->setFocus(Qt::TabFocusReason);
    key(studio->ui()->EDirectory, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(settleUntil([&] { return seen.size() == 4 && !FmNewObject; }))
        << "the chooser never closed";
    EXPECT_EQ(seen, QStringList({"Выберите тип создаваемого объекта", "Создание активного объекта",
                                 "Введите номер кадра", "closed"}));
    EXPECT_EQ(heardAfterNumber, QStringLiteral("кадр 3"));
    EXPECT_EQ(activeObjectState().FrameIndexOf(2, 2, 1), 2);
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
    // The chooser closed by Esc, and the focus is where it was before Ctrl+N.
    EXPECT_EQ(QApplication::activeWindow(), Mainform);
    EXPECT_EQ(QApplication::focusWidget(), studio->ui()->EDirectory);
}

TEST_F(Keyboard, PickerArrowsChooseEachSideAsAClickThereDoes) {
    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    TImage* picker = fmCreateActive->ui->imCourse;
    // Each side's direction and picture as a click there gives them; then the next side
    // clicked, and the arrow must turn the picker back to the first.
    const std::pair<int, QPoint> sides[] = {{Qt::Key_Right, {picker->width() - 3, 60}},
                                            {Qt::Key_Up, {60, 3}},
                                            {Qt::Key_Left, {3, 60}},
                                            {Qt::Key_Down, {60, picker->height() - 3}}};
    ASSERT_TRUE(tabTo(fmCreateActive, picker));
    for (int side = 0; side < 4; ++side) {
        const int direction = side + 1;
        QTest::mouseClick(picker, Qt::LeftButton, {}, sides[side].second);
        ASSERT_EQ(activeObjectState().CurrentDirection, direction);
        const QImage clicked = picker->picture();
        QTest::mouseClick(picker, Qt::LeftButton, {}, sides[(side + 1) % 4].second);
        ASSERT_NE(activeObjectState().CurrentDirection, direction);
        ASSERT_FALSE(picker->picture() == clicked);
        key(picker, sides[side].first);
        EXPECT_EQ(activeObjectState().CurrentDirection, direction);
        EXPECT_TRUE(picker->picture() == clicked) << "the picture of direction " << direction;
    }
}

TEST_F(Keyboard, TheComboBoxSaysItsChosenItemAndTellsAChange) {
    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    QComboBox* box = fmCreateActive->ui->cbAnimation;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Анимация"));
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Спокойствие"));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(QPoint(start, end), QPoint(0, text->characterCount()));
    box->setFocus(Qt::TabFocusReason);
    key(box, Qt::Key_Down);
    EXPECT_EQ(text->text(0, -1), QStringLiteral("Перемещение"));
    EXPECT_EQ(listener.words(box), QStringLiteral("Перемещение"));
}

// Every dialog closes by Esc as by its close box, and gives the focus back to the control of
// the window under it that opened it; the value dialogs, which handle no key, stay.
TEST_F(Keyboard, EscClosesEachDialogAndTheFocusComesBackToItsOpener) {
    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    ASSERT_TRUE(tabTo(fmCreateActive, fmCreateActive->ui->Panel4));
    modal::whenShown([](QWidget* numberDialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(numberDialog));
        auto* box = numberDialog->findChild<TSpinEdit*>("seNumberCadre");
        ASSERT_NE(box, nullptr) << "not the frame number dialog";
        box->selectAll();
        QTest::keyClicks(box, "7");
        key(box, Qt::Key_Escape);
    });
    ASSERT_EQ(activeObjectState().FrameIndexOf(4, 1, 1), -1) << "slot 4 starts empty";
    key(fmCreateActive->ui->Panel4, Qt::Key_Return);
    settleUntil([] { return QApplication::focusWidget() == fmCreateActive->ui->Panel4; });
    EXPECT_EQ(QApplication::activeWindow(), fmCreateActive);
    EXPECT_EQ(QApplication::focusWidget(), fmCreateActive->ui->Panel4);
    // Esc counts as "Да", as the close box does: the frame typed is stored.
    EXPECT_EQ(activeObjectState().FrameIndexOf(4, 1, 1), 6);
    EXPECT_TRUE(fmCreateActive->isVisible());

    // The file dialog of "загрузить изображение" too.
    modal::whenShown([](QWidget* fileDialog) { key(fileDialog, Qt::Key_Escape); });
    key(fmCreateActive->ui->Panel4, Qt::Key_O, Qt::ControlModifier);
    QTest::qWait(150);  // the file dialog opens, is closed, and the focus comes back
    settleUntil([] { return QApplication::focusWidget() == fmCreateActive->ui->Panel4; });
    EXPECT_EQ(QApplication::activeWindow(), fmCreateActive);
    EXPECT_EQ(QApplication::focusWidget(), fmCreateActive->ui->Panel4);

    key(fmCreateActive->ui->Panel4, Qt::Key_Escape);
    EXPECT_FALSE(fmCreateActive->isVisible());

    for (TForm* window : std::initializer_list<TForm*>{fmWorkDirectory, fmNewFon}) {
        activate(window);
        key(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        // "Отмена" takes Esc as its shortcut and is pressed for a moment.
        EXPECT_TRUE(settleUntil([window] { return !window->isVisible(); }))
            << window->objectName().toStdString();
    }
    for (TForm* window : std::initializer_list<TForm*>{fmTimerSetup, fmCompare1}) {
        activate(window);
        key(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        window->hide();
    }
}

TEST_F(Keyboard, MapEditorRoadByKeysPlacesAFragmentAndSaysTheCells) {
    activate(fmNewFon);
    MapEditorState& state = mapEditorState();
    // A 2 x 2 sheet of four colours, split into four fragments.
    QImage sheet(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            sheet.setPixel(x, y, qRgb(x < 20 ? 200 : 20, y < 20 ? 200 : 20, 90));
    state.TileSheet.assign(sheet);
    fmNewFon->ui->Image1->setPicture(sheet);
    fmNewFon->ui->SpinEdit1->setText("2");
    fmNewFon->ui->SpinEdit2->setText("2");
    ASSERT_TRUE(tabTo(fmNewFon, fmNewFon->ui->BitBtn1));
    key(fmNewFon->ui->BitBtn1, Qt::Key_Space);
    TDrawGrid* palette = fmNewFon->ui->DrawGrid1;
    EXPECT_EQ(palette->CellText(0, 1), QStringLiteral("фрагмент 2, зелёный"));
    EXPECT_EQ(palette->CellText(1, 0), QStringLiteral("пусто"));

    // To "составление" by Ctrl+Tab, size the field, pick fragment 2, place it at (1, 0).
    key(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(fmNewFon->ui->PageControl1->currentIndex(), 1);
    fmNewFon->ui->SpinEdit3->setText("100");
    fmNewFon->ui->SpinEdit4->setText("100");
    ASSERT_TRUE(tabTo(fmNewFon, fmNewFon->ui->BitBtn3));
    key(fmNewFon->ui->BitBtn3, Qt::Key_Space);
    ASSERT_TRUE(tabTo(fmNewFon, fmNewFon->ui->DrawGrid3));
    key(fmNewFon->ui->DrawGrid3, Qt::Key_Down);
    key(fmNewFon->ui->DrawGrid3, Qt::Key_Space);
    ASSERT_TRUE(tabTo(fmNewFon, fmNewFon->ui->DrawGrid2));
    TDrawGrid* field = fmNewFon->ui->DrawGrid2;
    const int columns = field->ColCount();
    key(field, Qt::Key_Right);
    EXPECT_EQ(field->CellText(1, 0), QStringLiteral("пусто"));
    key(field, Qt::Key_Down);
    key(field, Qt::Key_Up);  // moving over the field places nothing
    EXPECT_EQ(state.maps.FieldMap(1, 1), 0);
    listener.clear();
    key(field, Qt::Key_Space);
    EXPECT_EQ(state.maps.FieldMap(1, 0), 2);
    EXPECT_EQ(listener.words(field, 0 * columns + 1),
              QStringLiteral("фрагмент 2, зелёный, столбец 2, строка 1"));
    key(field, Qt::Key_Space);  // a filled cell is emptied, as by a click
    EXPECT_EQ(listener.words(field, 1), QStringLiteral("пусто, столбец 2, строка 1"));
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(field)->child(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("пусто, столбец 2, строка 1"));
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
}

TEST_F(Keyboard, EventsEditorStripAndNewConditionCategoriesByKeys) {
    key(studio->ui()->EDirectory, Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([this] { return studio->ui()->FrEventsEditor1->isVisible(); }));
    TPanel* strip = studio->ui()->FrEventsEditor1->ui->Panel1;
    ASSERT_TRUE(tabTo(Mainform, strip));
    EXPECT_TRUE(listener.focusedOn(studio->ui()->FrEventsEditor1->ui->SpeedButton1));
    key(strip, Qt::Key_End);
    EXPECT_EQ(strip->keyboardItem(), eventsEditorState().RowButtons[1].data());
    EXPECT_TRUE(listener.focusedOn(eventsEditorState().RowButtons[1].data()));
    key(strip, Qt::Key_Left);
    EXPECT_EQ(strip->keyboardItem(), eventsEditorState().EventButtons[EventTableSize].data());

    // The Menu key opens the row menu where a press in the middle of the row's button would.
    std::vector<QPoint> places;
    popup::setObserver([&](QMenu*, const QPoint& at) { places.push_back(at); });
    modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    key(strip, Qt::Key_End);
    key(strip, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(places.size(), 1u);
    const QPoint main = QPoint(Mainform->Left(), Mainform->Top());
    EXPECT_EQ(places[0], main + QPoint(16, 32 + 33 + 16));

    // "новая строка" by keys opens the new condition dialog; its categories by Tab and Space.
    modal::whenPopup([](QMenu* menu) { modal::chooseItem(menu, QStringLiteral("новая строка")); });
    modal::whenShown([&](QWidget* window) {
        // A check that stops here must not leave the dialog waiting for ever.
        const auto closeOnFailure = qScopeGuard([window] {
            if (::testing::Test::HasFatalFailure()) window->close();
        });
        auto* dialog = qobject_cast<TfmNewEvent*>(window);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_TRUE(tabTo(dialog, dialog->ui->imEvent3));
        modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        key(dialog->ui->imEvent3, Qt::Key_Space);
        ASSERT_EQ(places.size(), 3u);  // the row menu by Shift+F10, by the Menu key, this one
        EXPECT_EQ(places[2], QPoint(dialog->Left(), dialog->Top()) + dialog->ui->GroupBox1->pos() +
                                 dialog->ui->imEvent3->pos() +
                                 QPoint(dialog->ui->imEvent3->width() / 2,
                                        dialog->ui->imEvent3->height() / 2));
        key(dialog->ui->imEvent3, Qt::Key_Escape);
    });
    key(strip, Qt::Key_Menu);
    QTest::qWait(200);
    popup::setObserver({});
    EXPECT_EQ(QApplication::focusWidget(), strip);
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
}

// Assistive technology presses "Все события" and the row's button as a click: the row menu opens,
// placed as a press in the button's middle places it.
TEST_F(Keyboard, TheRowButtonsPressActionOpensTheRowMenuAsAClick) {
    key(studio->ui()->EDirectory, Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([this] { return studio->ui()->FrEventsEditor1->isVisible(); }));
    std::vector<QPoint> places;
    popup::setObserver([&](QMenu*, const QPoint& at) { places.push_back(at); });
    std::size_t pressed = 0;
    for (TSpeedButton* button : {studio->ui()->FrEventsEditor1->ui->SpeedButton1,
                                 eventsEditorState().RowButtons[1].data()}) {
        modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        ++pressed;
        settleUntil([&] { return places.size() == pressed && !QApplication::activePopupWidget(); });
    }
    popup::setObserver({});
    const QPoint main(Mainform->Left(), Mainform->Top());
    EXPECT_EQ(places, (std::vector<QPoint>{main + QPoint(100, 32 + 33 + 16),
                                           main + QPoint(16, 32 + 33 + 16)}));
}

// "Обзор" by Ctrl+O, the dialog closed by Esc ("Отмена"): the main window is active again with
// the folder box focused, as before.
TEST_F(Keyboard, TheWorkingDirectoryDialogGivesTheFocusBack) {
    studio->ui()->EDirectory->setFocus(Qt::TabFocusReason);
    bool shown = false;
    modal::whenShown([&](QWidget* dialog) {
        shown = dialog == fmWorkDirectory;
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        key(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    });
    key(studio->ui()->EDirectory, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(settleUntil([&] { return shown && !fmWorkDirectory->isVisible(); }));
    EXPECT_TRUE(
        settleUntil([this] { return QApplication::focusWidget() == studio->ui()->EDirectory; }));
    EXPECT_EQ(QApplication::activeWindow(), Mainform);
}

}  // namespace

namespace {

// --- the keys' last edges ------------------------------------------------------------------

// The Menu key and Shift+F10 open the row menu where a press opens it ("Все события" and the
// row's button), and nowhere else along the strip: a condition icon has no menu.
TEST_F(Keyboard, MenuKeysOpenTheRowMenuOnlyWhereAPressDoes) {
    key(studio->ui()->EDirectory, Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([this] { return studio->ui()->FrEventsEditor1->isVisible(); }));
    TPanel* strip = studio->ui()->FrEventsEditor1->ui->Panel1;
    ASSERT_TRUE(tabTo(Mainform, strip));
    int opened = 0;
    popup::setObserver([&](QMenu*, const QPoint&) { ++opened; });
    QWidget* const withMenu[] = {studio->ui()->FrEventsEditor1->ui->SpeedButton1,
                                 eventsEditorState().RowButtons[1].data()};
    key(strip, Qt::Key_Home);
    int items = 0;
    for (;; ++items) {
        QWidget* item = strip->keyboardItem();
        ASSERT_NE(item, nullptr);
        const bool hasMenu =
            std::find(std::begin(withMenu), std::end(withMenu), item) != std::end(withMenu);
        for (const auto& [k, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
              std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
            opened = 0;
            if (hasMenu)
                modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
            key(strip, k, modifiers);
            settleUntil([] { return !QApplication::activePopupWidget(); });
            EXPECT_EQ(opened, hasMenu ? 1 : 0)
                << "item " << items << (k == Qt::Key_Menu ? " Menu" : " Shift+F10");
        }
        if (item == eventsEditorState().RowButtons[1].data()) break;
        key(strip, Qt::Key_Right);
        ASSERT_NE(strip->keyboardItem(), item) << "the strip's end never reached";
    }
    popup::setObserver({});
    EXPECT_EQ(items, EventTableSize + 1);
}

// The keypad's Enter does what Enter does: "Да" in the frame number dialog, and with Ctrl "Ok"
// in the working directory dialog (Enter alone opens a folder there, keypad or not).
TEST_F(Keyboard, KeypadEnterWorksWhereEnterDoes) {
    studio->app->CreateForm(fmNumberCadre);
    activate(fmNumberCadre);
    fmNumberCadre->ui->seNumberCadre->setFocus(Qt::TabFocusReason);
    QSignalSpy yes(fmNumberCadre->ui->SpeedButton1, &QAbstractButton::clicked);
    key(fmNumberCadre->ui->seNumberCadre, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(settleUntil([&] { return yes.count() == 1 && !fmNumberCadre->isVisible(); }));

    studio->app->CreateForm(fmWorkDirectory);
    activate(fmWorkDirectory);
    QWidget* list = fmWorkDirectory->ui->DirectoryListBox1;
    list->setFocus(Qt::TabFocusReason);
    QSignalSpy ok(fmWorkDirectory->ui->sbOk, &QAbstractButton::clicked);
    key(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::qWait(300);
    EXPECT_EQ(ok.count(), 0);
    EXPECT_TRUE(fmWorkDirectory->isVisible());
    key(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_TRUE(settleUntil([&] { return ok.count() == 1 && !fmWorkDirectory->isVisible(); }));
    EXPECT_EQ(studio->ui()->EDirectory->text(),
              fmWorkDirectory->ui->DirectoryListBox1->Directory());
}

}  // namespace

namespace {

// Ctrl+Tab and Ctrl+PgDn turn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before,
// round, from every control of every page of the map editor, the grids included, and from the
// tab bar. The keyboard then stands on the tab bar, whose words are the new page's name: that is
// what a screen reader says. A grid's keyboard cell stays where it was.
TEST_F(Keyboard, MapEditorPagesTurnByKeysFromEveryControlAndAreToldByName) {
    activate(fmNewFon);
    auto* pages = fmNewFon->ui->PageControl1;
    QTabBar* bar = pages->tabBar();
    const std::pair<int, Qt::KeyboardModifiers> chords[] = {
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    int controls = 0;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QList<QWidget*> stops{bar};
        for (QWidget* w : pages->widget(page)->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(pages) && w->isEnabled())
                stops.append(w);
        for (QWidget* stop : stops) {
            ++controls;
            for (const auto& [k, modifiers] : chords) {
                SCOPED_TRACE(stop->objectName().toStdString() + " key " + std::to_string(k));
                pages->setCurrentIndex(page);
                stop->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), stop);
                auto* grid = qobject_cast<TDrawGrid*>(stop);
                const QPoint cell = grid ? QPoint(grid->Col(), grid->Row()) : QPoint();
                listener.clear();
                key(stop, k, modifiers);
                const int step = k == Qt::Key_PageDown || k == Qt::Key_Tab ? 1 : -1;
                const int expected = (page + step + pages->count()) % pages->count();
                EXPECT_EQ(pages->currentIndex(), expected);
                EXPECT_EQ(QApplication::focusWidget(), bar);
                EXPECT_EQ(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name),
                          pages->tabText(expected));
                if (grid) {
                    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), cell);
                }
            }
        }
    }
    EXPECT_GE(controls, 15);  // the tab bar, and every box, button and grid of the three pages
    // The stack of pages is no "layered pane" to assistive technology: a plain container.
    QAccessibleInterface* stack =
        QAccessible::queryAccessibleInterface(pages->currentWidget()->parentWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->role(), QAccessible::Client);
}

// Larger cells, or a smaller grid, bring the keyboard cell onto the nearest cell on screen: the
// cell told, the cell drawn and the cell Space selects are one.
TEST_F(GridKeys, TheKeyboardCellFollowsCellsThatGrowAndAGridThatShrinks) {
    QSignalSpy selected(grid, &TDrawGrid::SelectCell);
    key(QApplication::focusWidget(), Qt::Key_Tab);
    key(grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 4));
    struct Change {
        const char* what;
        std::function<void()> apply;
        QPoint cell;
    };
    const Change changes[] = {
        {"wider cells", [this] { grid->setDefaultColWidth(40); }, {2, 4}},  // 3 columns start
        {"taller cells", [this] { grid->setDefaultRowHeight(50); }, {2, 2}},
        {"a smaller grid", [this] { grid->resize(30, 30); }, {0, 0}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        listener.clear();
        change.apply();
        const QPoint cell(grid->Col(), grid->Row());
        EXPECT_EQ(cell, change.cell);
        EXPECT_FALSE(grid->CellRect(cell.x(), cell.y()).isEmpty());
        EXPECT_TRUE(listener.focusedOn(grid, cell.y() * grid->ColCount() + cell.x()));
        // Drawn: the dotted rectangle lies on that cell.
        const TRect r = grid->CellRect(cell.x(), cell.y());
        const QImage shown = look(grid);
        EXPECT_NE(shown.copy(r.Left, r.Top, int(r.width()), int(r.height())),
                  grid->picture().copy(r.Left, r.Top, int(r.width()), int(r.height())));
        key(grid, Qt::Key_Space);
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(selected.last(), (QVariantList{cell.x(), cell.y()}));
    }
}

// Chords the grid has no use for (Ctrl+PgDn among them) leave the keyboard cell where it is and
// go on to the window; only Ctrl+Home and Ctrl+End are the grid's own.
TEST_F(GridKeys, ChordsTheGridDoesNotTakeGoOnToTheWindow) {
    QSignalSpy selected(grid, &TDrawGrid::SelectCell);
    key(QApplication::focusWidget(), Qt::Key_Tab);
    key(grid, Qt::Key_Down);
    key(grid, Qt::Key_Right);
    const std::pair<int, Qt::KeyboardModifiers> chords[] = {
        {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Down, Qt::ShiftModifier},       {Qt::Key_Right, Qt::AltModifier},
        {Qt::Key_Left, Qt::ControlModifier},     {Qt::Key_Space, Qt::ControlModifier},
        {Qt::Key_Return, Qt::ControlModifier},   {Qt::Key_Home, Qt::ShiftModifier},
    };
    for (const auto& [k, modifiers] : chords) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(grid, &press);
        EXPECT_FALSE(press.isAccepted()) << k;
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1)) << k;
    }
    EXPECT_EQ(selected.count(), 0);
    key(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 4));
}

}  // namespace

namespace {

// --- the dotted rectangle and the pointer --------------------------------------------------

// Tab brings the dotted rectangle to `control`; then a press of the pointer on `target` (the
// control itself, or what lies in it: a slot's picture, a strip's button) takes it away at once:
// while the button is still down, the control looks as it does once it has lost the focus,
// when it draws no rectangle. (What the release opens, a menu or a dialog, moves the focus and
// would hide the rectangle anyway.)
void expectPressHidesTheRectangle(QWidget* window, QWidget* control, QWidget* target,
                                  const QPoint& at) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->clearFocus();
    const QImage atRest = look(control);
    ASSERT_TRUE(tabTo(window, control));
    EXPECT_NE(look(control), atRest) << "Tab showed no rectangle";
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    const QImage pressed = look(control);
    EXPECT_EQ(QApplication::focusWidget(), control) << "a press moved the keyboard";
    control->clearFocus();
    EXPECT_EQ(pressed, look(control));
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    settleUntil(
        [] { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); });
}

TEST_F(Keyboard, APressTakesTheDottedRectangleFromTheGridsAndThePicker) {
    activate(fmNewFon);
    expectPressHidesTheRectangle(fmNewFon, fmNewFon->ui->DrawGrid1, fmNewFon->ui->DrawGrid1,
                                 QPoint(25, 25));
    fmNewFon->ui->PageControl1->setCurrentIndex(1);
    for (TDrawGrid* grid : {fmNewFon->ui->DrawGrid3, fmNewFon->ui->DrawGrid2})
        expectPressHidesTheRectangle(fmNewFon, grid, grid, QPoint(25, 25));
    fmNewFon->close();

    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    TImage* picker = fmCreateActive->ui->imCourse;
    expectPressHidesTheRectangle(fmCreateActive, picker, picker,
                                 QPoint(picker->width() - 3, picker->height() / 2));
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
}

TEST_F(Keyboard, APressTakesTheDottedRectangleFromTheSlotsTheirPicturesAndTheStrip) {
    Application->CreateForm(fmCreateActive);
    activate(fmCreateActive);
    TPanel* slot = fmCreateActive->ui->Panel2;
    // Each press asks for a frame number; the dialog is closed by its close box.
    modal::whenShown([](QWidget* numberDialog) { numberDialog->close(); });
    expectPressHidesTheRectangle(fmCreateActive, slot, slot, QPoint(5, 5));

    // With a strip loaded, each slot holds a picture, which takes the press.
    QImage strip(60, 20, QImage::Format_RGB32);
    strip.fill(qRgb(200, 40, 40));
    const QString path = studio->folder.filePath("strip.bmp");
    ASSERT_TRUE(strip.save(path, "BMP"));
    modal::whenShown([path](QWidget* window) {
        auto* edit = window->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr) << "not the file dialog";
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(fmCreateActive->ui->sbLoadImage, Qt::LeftButton);
    settleUntil([] { return !QApplication::activeModalWidget(); });
    QWidget* picture = fmCreateActive->SequenceImages[1];
    ASSERT_NE(picture, nullptr);
    modal::whenShown([](QWidget* numberDialog) { numberDialog->close(); });
    expectPressHidesTheRectangle(fmCreateActive, slot, picture, QPoint(5, 5));
    fmCreateActive->close();

    activate(Mainform);
    key(studio->ui()->EDirectory, Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([this] { return studio->ui()->FrEventsEditor1->isVisible(); }));
    TPanel* icons = studio->ui()->FrEventsEditor1->ui->Panel1;
    expectPressHidesTheRectangle(Mainform, icons, eventsEditorState().EventButtons[2],
                                 QPoint(5, 5));
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
}

TEST_F(Keyboard, APressTakesTheDottedRectangleFromTheConditionCategories) {
    Application->CreateForm(fmNewEvent);
    activate(fmNewEvent);
    // A press opens the category's menu; it is closed without a key.
    modal::whenPopup([](QMenu* menu) { menu->close(); });
    TImage* category = fmNewEvent->ui->imEvent3;
    expectPressHidesTheRectangle(fmNewEvent, category, category, QPoint(5, 5));
    EXPECT_TRUE(studio->errors.messages().isEmpty())
        << studio->errors.messages().join("\n").toStdString();
}

}  // namespace
