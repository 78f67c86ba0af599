// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The timer value dialog and the comparison dialog: created hidden at start-up with all their
// fields, and nothing in the studio shows them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "events/eventseditorstate.h"
#include "events/tfmcompare1.h"
#include "events/tfmnewevent.h"
#include "events/tfmtimersetup.h"
#include "events/tfreventseditor.h"
#include "shell/tmainform.h"
#include "tests/events/eventsstudio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "toolkit/widgets/tspinedit.h"
#include "ui_tfmcompare1.h"
#include "ui_tfmtimersetup.h"
#include "ui_tmainform.h"

namespace {

// What one widget of a dialog must look like. The geometry is relative to the parent, so a field
// in a group box is measured from that box's corner.
struct Field {
    QWidget* widget;
    QWidget* parent;
    QRect geometry;
    QString caption;
};

// Tries the kinds of widget in turn, as Qt has no common caption for them. Push, radio and speed
// buttons share the QAbstractButton branch, and a widget of no listed kind gives an empty string.
QString captionOf(QWidget* widget) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return {};
}

void expectFields(const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        // This leaves the helper, not the calling test, so the remaining fields go unchecked while
        // the test carries on. It has to come before the trace, which reads the object name.
        ASSERT_NE(field.widget, nullptr);
        SCOPED_TRACE(field.widget->objectName().toStdString());
        EXPECT_EQ(field.widget->parentWidget(), field.parent);
        EXPECT_EQ(field.widget->geometry(), field.geometry);
        EXPECT_EQ(captionOf(field.widget), field.caption);
    }
}

// The widgets that Tab visits, in order, starting from the first.
std::vector<QWidget*> tabChain(QWidget* first, int count) {
    std::vector<QWidget*> chain{first};
    QWidget* at = first;
    // The focus chain is a ring, so the walk ends either at count widgets or when it is back at
    // the first. Too few stops give a shorter list, which then fails the comparison.
    while (int(chain.size()) < count) {
        at = at->nextInFocusChain();
        if (at == first) break;
        // Labels, group boxes and other widgets without Tab focus are in the ring too and are
        // passed over. The test is on one bit, so a policy that also accepts clicks still counts.
        if (at->focusPolicy() & Qt::TabFocus) chain.push_back(at);
    }
    return chain;
}

}  // namespace

TEST(ValueDialogs, BothAreCreatedHiddenAtStartUp) {
    EventsStudio studio;
    ASSERT_NE(fmTimerSetup, nullptr);
    ASSERT_NE(fmCompare1, nullptr);
    EXPECT_FALSE(fmTimerSetup->isVisible());
    EXPECT_FALSE(fmCompare1->isVisible());
    // The cast gives both sides the type TForm*, so the two pointers can be compared.
    EXPECT_NE(fmTimerSetup, static_cast<TForm*>(studio.app->MainForm()));
    EXPECT_TRUE(studio.errors.messages().isEmpty())
        << studio.errors.messages().join("\n").toStdString();
}

TEST(ValueDialogs, NothingTheAuthorDoesShowsThem) {
    EventsStudio studio;
    studio.showEventsEditor();
    // The casts give the list one element type, which the loop needs in order to deduce it.
    for (QAbstractButton* mode : {static_cast<QAbstractButton*>(Mainform->ui->SpeedButton1),
                                  static_cast<QAbstractButton*>(Mainform->ui->SpeedButton2),
                                  static_cast<QAbstractButton*>(Mainform->ui->SpeedButton3)})
        QTest::mouseClick(mode, Qt::LeftButton);

    // Open the new condition dialog and every one of its menus, choosing an item in each.
    modal::whenShown([&](QWidget* window) {
        auto* dialog = qobject_cast<TfmNewEvent*>(window);
        if (dialog) {
            for (int k = 1; k <= 7; ++k) {
                // Set afresh for each menu, because one choice serves one popup. The first item is
                // taken, whatever its caption.
                studio.popups.chooseNext(dialog->categoryMenu(k)->actions().first()->text());
                releaseAt(dialog->categoryImage(k), Qt::LeftButton, QPoint(3, 3));
                EXPECT_FALSE(fmTimerSetup->isVisible());
                EXPECT_FALSE(fmCompare1->isVisible());
            }
        }
        // Outside the condition, so that a window of another kind is closed as well and does not
        // stay open.
        window->close();
    });
    // This choice is used up by the row button's own menu, before the dialog's menus set theirs.
    studio.popups.chooseNext(QStringLiteral("новая строка"));
    pressAt(eventsEditorState().RowButtons[1], Qt::LeftButton, QPoint(1, 1));
    // One popup from the row button and seven from the dialog. A smaller number would mean that
    // the dialog or some menu did not open, and the visibility checks would then prove little.
    EXPECT_EQ(studio.popups.opened().size(), 8u);
    EXPECT_FALSE(fmTimerSetup->isVisible());
    EXPECT_FALSE(fmCompare1->isVisible());
}

TEST(ValueDialogs, TimerSetupHoldsMinutesSecondsAndHundredths) {
    EventsStudio studio;
    TfmTimerSetup* dialog = fmTimerSetup;
    auto* ui = dialog->ui;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("fmTimerSetup"));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialog->font().pixelSize(), 11);  // 8 points at 96 dots per inch
    EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()), QPoint(192, 112));
    QWidget* client = dialog->centralWidget();
    // The client area is the parent of the group box and both buttons; the edits and labels belong
    // to the group box and are placed from its corner.
    expectFields({
        {ui->GroupBox1, client, {8, 8, 273, 73}, "Введите значение времени"},
        {ui->eMin, ui->GroupBox1, {8, 32, 33, 21}, ""},
        {ui->Label1, ui->GroupBox1, {48, 40, 30, 13}, "минут"},
        {ui->eSec, ui->GroupBox1, {88, 32, 33, 21}, ""},
        {ui->Label2, ui->GroupBox1, {128, 40, 35, 13}, "секунд"},
        {ui->eSot, ui->GroupBox1, {184, 32, 33, 21}, ""},
        {ui->Label3, ui->GroupBox1, {224, 40, 30, 13}, "сотых"},
        {ui->bOk, client, {32, 104, 75, 25}, "Да"},
        {ui->bCancel, client, {176, 104, 75, 25}, "Отмена"},
    });

    // Shown here only to type into it as an author would.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Qt reports no focus widget while the application has no active window, and the Tab steps
    // below send their keys to that widget.
    QApplication::setActiveWindow(dialog);
    ui->eMin->setFocus();
    const std::vector<QWidget*> order = {ui->eMin, ui->eSec, ui->eSot, ui->bOk, ui->bCancel};
    // Starts at 1 because the first box already has the focus. Each key goes to the widget reached
    // by the one before, so one wrong stop upsets the rest.
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }

    // The boxes take any text, of any length.
    const QString anyText = QStringLiteral("12abc-,.") + QString(300, QChar('7'));
    for (QLineEdit* edit : {ui->eMin, ui->eSec, ui->eSot}) {
        EXPECT_EQ(edit->validator(), nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, anyText);
        EXPECT_EQ(edit->text(), anyText);
    }
    // Pasted text longer than a line edit's usual 32767 characters is kept whole.
    const QString pasted(40000, QChar('5'));
    for (QLineEdit* edit : {ui->eMin, ui->eSec, ui->eSot}) {
        edit->setFocus();
        // Puts the cursor at the end and drops any selection, so the insertion adds to the typed
        // text instead of replacing part of it. The length must come to 308 + 40000 = 40308.
        edit->end(false);
        edit->insert(pasted);
        EXPECT_EQ(edit->text().size(), anyText.size() + pasted.size())
            << edit->objectName().toStdString();
    }
    for (QLineEdit* edit : {ui->eMin, ui->eSec, ui->eSot})
        edit->setText(anyText);  // back to what was typed

    // Neither button does anything, Enter and Escape included.
    for (QPushButton* button : {ui->bOk, ui->bCancel}) {
        // A default button would be pressed by Enter from an edit, so this goes together with the
        // Return key sent below.
        EXPECT_FALSE(button->isDefault());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ui->eSec->setFocus();
    QTest::keyClick(ui->eSec, Qt::Key_Return);
    QTest::keyClick(ui->eSec, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // Also shows that the clicks and keys cleared nothing, which is why the boxes were set back to
    // the short text first.
    EXPECT_EQ(ui->eMin->text(), anyText);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}

TEST(ValueDialogs, CompareHoldsTwoValuesAndSixRelations) {
    EventsStudio studio;
    TfmCompare1* dialog = fmCompare1;
    auto* ui = dialog->ui;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Сравнение с глобальным значением"));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialog->font().pixelSize(), 11);  // 8 points at 96 dots per inch
    EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()), QPoint(192, 112));
    QWidget* client = dialog->centralWidget();
    expectFields({
        {ui->GroupBox1, client, {8, 8, 297, 49}, "Введите первое значение"},
        {ui->SpinEdit1, ui->GroupBox1, {96, 16, 49, 22}, "0"},
        {ui->SpeedButton1, ui->GroupBox1, {232, 16, 49, 25}, "Редакт."},
        {ui->GroupBox2, client, {8, 64, 297, 81}, "Выберите способ отношения"},
        {ui->RadioButton1, ui->GroupBox2, {8, 24, 113, 17}, "равно"},
        {ui->RadioButton2, ui->GroupBox2, {8, 48, 113, 17}, "не равно"},
        {ui->RadioButton3, ui->GroupBox2, {88, 24, 113, 17}, "больше"},
        {ui->RadioButton4, ui->GroupBox2, {176, 24, 113, 17}, "больше или равно"},
        {ui->RadioButton5, ui->GroupBox2, {88, 48, 113, 17}, "меньше"},
        {ui->RadioButton6, ui->GroupBox2, {176, 48, 113, 17}, "меньше или равно"},
        {ui->GroupBox3, client, {8, 152, 297, 57}, "Введите второе значение"},
        {ui->SpinEdit2, ui->GroupBox3, {104, 16, 49, 22}, "0"},
        {ui->SpeedButton2, ui->GroupBox3, {232, 16, 49, 25}, "Редакт."},
    });

    // The order follows the button numbers, not the rows on screen: RadioButton2 stands below
    // RadioButton1, while RadioButton4 stands to the right of RadioButton3.
    const std::vector<QWidget*> order = {ui->SpinEdit1,    ui->RadioButton1, ui->RadioButton2,
                                         ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
                                         ui->RadioButton6, ui->SpinEdit2};
    EXPECT_EQ(tabChain(ui->SpinEdit1, int(order.size())), order);
    // Clicking a speed button therefore leaves the focus where it was, and tabChain passes both of
    // them over.
    EXPECT_EQ(ui->SpeedButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ui->SpeedButton2->focusPolicy(), Qt::NoFocus);

    QRadioButton* radios[] = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3,
                              ui->RadioButton4, ui->RadioButton5, ui->RadioButton6};
    for (QRadioButton* radio : radios) EXPECT_FALSE(radio->isChecked());

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    // The Tab key follows that order; the six relations are one stop, as a group of radio
    // buttons is.
    QApplication::setActiveWindow(dialog);
    ui->SpinEdit1->setFocus();
    // With no relation chosen, Tab enters the group at its first button, leaves it for the second
    // value and then wraps round to the first.
    const std::vector<QWidget*> tabStops = {ui->RadioButton1, ui->SpinEdit2, ui->SpinEdit1};
    for (size_t i = 0; i < tabStops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Names are compared rather than pointers, so a failure tells which widget had the focus.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), tabStops[i]->objectName()) << i;
    }
    // Passing through the group with Tab must not choose a relation.
    for (QRadioButton* radio : radios) EXPECT_FALSE(radio->isChecked());

    // One group: choosing a relation clears the one chosen before.
    QTest::mouseClick(ui->RadioButton3, Qt::LeftButton);
    QTest::mouseClick(ui->RadioButton6, Qt::LeftButton);
    // Index 5 is RadioButton6, the last one clicked. The message adds 1 to give the number in the
    // button's name.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(radios[i]->isChecked(), i == 5) << i + 1;

    // Unbounded values: neither end is clamped when the box loses focus.
    for (TSpinEdit* spin : {ui->SpinEdit1, ui->SpinEdit2}) {
        // Both limits at 0 do not hold the value at 0: the steps below reach -1 and both ends of
        // the 32-bit range.
        EXPECT_EQ(spin->MinValue(), 0);
        EXPECT_EQ(spin->MaxValue(), 0);
        EXPECT_EQ(spin->Value(), 0);
    }
    // The arrow keys step by one, below zero as well.
    ui->SpinEdit2->setFocus();
    QTest::keyClick(ui->SpinEdit2, Qt::Key_Up);
    EXPECT_EQ(ui->SpinEdit2->Value(), 1);
    QTest::keyClick(ui->SpinEdit2, Qt::Key_Down);
    // From 1 the first press gives 0 and the second -1.
    QTest::keyClick(ui->SpinEdit2, Qt::Key_Down);
    EXPECT_EQ(ui->SpinEdit2->Value(), -1);
    ui->SpinEdit1->setFocus();
    // Typing replaces the selected text; otherwise the digits would join the number already in the
    // box.
    ui->SpinEdit1->selectAll();
    QTest::keyClicks(ui->SpinEdit1, QStringLiteral("-2147483648"));
    ui->SpinEdit2->setFocus();
    ui->SpinEdit2->selectAll();
    QTest::keyClicks(ui->SpinEdit2, QStringLiteral("2147483647"));
    // Takes the focus away from SpinEdit2, so that both boxes have lost it once before their
    // values are read.
    ui->SpinEdit1->setFocus();
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as a plain int literal.
    EXPECT_EQ(ui->SpinEdit1->Value(), -2147483647 - 1);
    EXPECT_EQ(ui->SpinEdit2->Value(), 2147483647);

    // The "Редакт." buttons do nothing.
    QTest::mouseClick(ui->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(ui->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui->SpinEdit2->Value(), 2147483647);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}
