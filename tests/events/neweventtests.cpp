// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The new condition dialog: its icons from the working directory, the catalogue in its seven
// menus and where those menus open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTest>

#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "tests/events/eventsstudio.h"
#include "tests/support/core/fixedstudiocontext.h"
#include "toolkit/widgets/timage.h"
#include "ui_tfmnewevent.h"

namespace {

// Builds the dialog as "новая строка" does and shows it where it was laid out.
TfmNewEvent* openDialog(EventsStudio& studio, const QString& workingDirectory) {
    // The context is a local, so the working directory it carries covers building and first
    // showing the dialog and ends when this helper returns. Two calls in one test can therefore
    // name two different folders.
    const FixedStudioContext context(workingDirectory);
    // CreateForm leaves the new dialog in the global fmNewEvent. A second call puts another dialog
    // there, so a test that needs both keeps the pointer returned by the first call.
    studio.app->CreateForm(fmNewEvent);
    fmNewEvent->show();
    // A function that returns a value cannot use ASSERT_TRUE, so a dialog that fails to appear
    // marks the test as failed but is still handed back.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(fmNewEvent));
    return fmNewEvent;
}

}  // namespace

TEST(NewConditionDialog, LaysOutTheSevenCategoryIcons) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Новое событие"));
    // The popup tests build on this position: their expected points start from (417, 233).
    EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()), QPoint(417, 233));
    EXPECT_EQ(dialog->ui->GroupBox1->geometry(), QRect(16, 24, 337, 177));
    EXPECT_EQ(dialog->ui->GroupBox1->title(), QStringLiteral("Выберите тип и название условия"));
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dialog->categoryImage(k)->parentWidget(), dialog->ui->GroupBox1);
        // A step of 48 leaves 15 pixels between icons 33 wide. The first starts at x = 8 and the
        // seventh at 8 + 48 * 6 = 296, ending at 329, inside the box's width of 337.
        EXPECT_EQ(dialog->categoryImage(k)->geometry(), QRect(8 + 48 * (k - 1), 32, 33, 33));
    }
    // The seventh icon is spelled with a small e, unlike imEvent1 to imEvent6, and the object name
    // has to match that spelling exactly.
    EXPECT_EQ(dialog->ui->imevent7->objectName(), QStringLiteral("imevent7"));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialog->font().pixelSize(), 11);  // 8 points at 96 dots per inch
}

TEST(NewConditionDialog, GroupBoxIsFilledWithTheButtonHighlightColour) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    const QColor face = dialog->palette().color(QPalette::Window);
    const QColor highlight = dialog->palette().color(QPalette::Light);
    // With equal colours the checks below could not tell the box's fill from the dialog's face, so
    // the test stops here.
    ASSERT_NE(face, highlight) << "the style gives both roles one colour";

    // Read from the dialog's client as painted. Above the frame line nothing but the box's own
    // fill shows; inside the frame the style may lay a faint tint over it, still lighter than
    // the face.
    const QImage client = dialog->centralWidget()->grab().toImage();
    // With the box at (16, 24) the two samples land at (18, 25) and (186, 144). The second is
    // clear of the icons, which end at y = 65 within the box.
    const QPoint box = dialog->ui->GroupBox1->pos();
    EXPECT_EQ(client.pixelColor(box + QPoint(2, 1)), highlight);
    EXPECT_GT(client.pixelColor(box + QPoint(170, 120)).lightness(), face.lightness());
    // The box ends at x = 16 + 337 = 353, so x = 450 lies outside it and must still show the plain
    // face colour.
    EXPECT_EQ(client.pixelColor(450, 120), face);
}

TEST(NewConditionDialog, MenusHoldTheCatalogueInOrder) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    // One list for each category, in icon order. Captions are compared character for character,
    // down to the number of closing dots, so a changed caption has to be changed here too.
    const std::vector<QStringList> expected = {
        {"Всегда", "Никогда", "Сравнение двух значений"},
        {"---------"},
        {"Начало уровня", "Конец уровня"},
        {"Сравнение общего число объектов со значением...",
         "Сравнение числа объектов в зоне со значением..."},
        {"Нажатие на клавишу...", "Двойное нажатие на клавишу...", "Нажатие на любую клавишу"},
        {"Сравнение скорости игрока со значением...",
         "Сравнение числа жизней игрока со значением..", "Когда число жизней игрока равно нулю"},
        {"Каждую...", "Таймер равен значению...", "Таймер больше значения...",
         "Таймер меньше значения..."},
    };
    // The array counts from 0 while categoryMenu counts from 1, hence k + 1 below. Comparing
    // pointers shows that both routes lead to the same menu object, not to one with equal items.
    const QMenu* menus[] = {dialog->ui->PopupMenu1, dialog->ui->PopupMenu2, dialog->ui->PopupMenu3,
                            dialog->ui->PopupMenu4, dialog->ui->PopupMenu5, dialog->ui->PopupMenu6,
                            dialog->ui->PopupMenu7};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(dialog->categoryMenu(k + 1), menus[k]);
        EXPECT_EQ(itemTexts(menus[k]), expected[k]);
        for (const QAction* action : menus[k]->actions()) {
            // Nine hyphens are a condition like any other, not a separator line.
            EXPECT_FALSE(action->isSeparator());
            EXPECT_EQ(action->menu(), nullptr);
            EXPECT_FALSE(action->isCheckable());
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
    }
    // The items as the dialog's members.
    const std::pair<QAction*, const char*> members[] = {
        {dialog->N1, "Всегда"},
        {dialog->N2, "Никогда"},
        {dialog->N19, "Сравнение двух значений"},
        {dialog->N14, "---------"},
        {dialog->N4, "Начало уровня"},
        {dialog->N5, "Конец уровня"},
        {dialog->N8, "Нажатие на клавишу..."},
        {dialog->N13, "Когда число жизней игрока равно нулю"},
        {dialog->N15, "Каждую..."},
        {dialog->N18, "Таймер меньше значения..."},
    };
    for (const auto& [action, caption] : members) {
        // Stops before the null action would be read; the caption tells which row of the table was
        // at fault.
        ASSERT_NE(action, nullptr) << caption;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
    }
    // The parent ties an item to its menu even where the caption is not checked above, as for N6,
    // N12 and N16.
    EXPECT_EQ(dialog->N19->parent(), dialog->ui->PopupMenu1);
    EXPECT_EQ(dialog->N14->parent(), dialog->ui->PopupMenu2);
    EXPECT_EQ(dialog->N6->parent(), dialog->ui->PopupMenu4);
    EXPECT_EQ(dialog->N12->parent(), dialog->ui->PopupMenu6);
    EXPECT_EQ(dialog->N16->parent(), dialog->ui->PopupMenu7);
}

TEST(NewConditionDialog, IconsComeFromTheWorkingDirectory) {
    EventsStudio studio;
    const QString project = studio.folder.filePath("proj");
    // Shade 3 gives this folder colours of its own, so icons taken from a folder written with the
    // default shade 0 would fail the colour check.
    writeEventIcons(project + "/images", 3);
    TfmNewEvent* dialog = openDialog(studio, project);

    EXPECT_TRUE(studio.errors.messages().isEmpty())
        << studio.errors.messages().join("\n").toStdString();
    // The state keeps the working directory itself, without the images part that is added when a
    // picture is read.
    EXPECT_EQ(eventsEditorState().ConditionIconFolder, project);
    const int pictures[] = {1, 2, 3, 4, 5, 6, 8};  // the seventh category shows event8
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dialog->categoryImage(k)->picture().size(), QSize(33, 33));
        // For k = 7 the table gives pictures[6] = 8, so the colour must be iconColour(8, 3). The
        // event7.bmp written above belongs to no category.
        EXPECT_EQ(solidColour(dialog->categoryImage(k)->picture()), iconColour(pictures[k - 1], 3));
    }
}

TEST(NewConditionDialog, ADialogBuiltAfterTheWorkingDirectoryChangesLoadsFromTheNewOne) {
    EventsStudio studio;
    writeEventIcons(studio.folder.filePath("a/images"), 1);
    writeEventIcons(studio.folder.filePath("b/images"), 9);
    TfmNewEvent* first = openDialog(studio, studio.folder.filePath("a"));
    // Closing hides the dialog but does not destroy it, since its pictures are read again below.
    first->close();
    TfmNewEvent* second = openDialog(studio, studio.folder.filePath("b"));

    EXPECT_NE(first, second);
    // The first dialog keeps the pictures it loaded when it was built; a later change of working
    // directory does not reach back into it.
    EXPECT_EQ(solidColour(first->ui->imEvent2->picture()), iconColour(2, 1));
    EXPECT_EQ(solidColour(second->ui->imEvent2->picture()), iconColour(2, 9));
    EXPECT_EQ(solidColour(second->ui->imevent7->picture()), iconColour(8, 9));
    // The state is shared by both dialogs, so it holds the folder of the one built last.
    EXPECT_EQ(eventsEditorState().ConditionIconFolder, studio.folder.filePath("b"));
}

// One click and the point where its menu must open. The category runs from 1 to 7, and the point
// is in the same coordinates as the dialog's Left and Top.
struct PointCase {
    int category;
    Qt::MouseButton button;
    QPoint expected;
};

// Makes names such as Image3Left and Image3Right. GoogleTest accepts letters, digits and
// underscores in them and needs each to be unique, which category plus button gives for the rows
// below.
std::string caseName(const PointCase& row) {
    const char* button = row.button == Qt::LeftButton    ? "Left"
                         : row.button == Qt::RightButton ? "Right"
                                                         : "Middle";
    return "Image" + std::to_string(row.category) + button;
}
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PointCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const PointCase& row, std::ostream* out) {
    *out << caseName(row);
}

class CategoryMenuPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(CategoryMenuPoint, IsDialogPlusGroupBoxPlusImagePlusPointer) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    // The expected points are fixed numbers that hold for this position alone. For category 3 the
    // image is at x = 8 + 48 * 2 = 104, so the menu opens at x = 417 + 16 + 104 + 4 = 541 and y =
    // 233 + 24 + 32 + 5 = 294. Nothing is added for a title bar or a window border.
    ASSERT_EQ(QPoint(dialog->Left(), dialog->Top()), QPoint(417, 233));

    releaseAt(dialog->categoryImage(GetParam().category), GetParam().button, QPoint(4, 5));
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    EXPECT_EQ(studio.popups.opened()[0].menu, dialog->categoryMenu(GetParam().category));
    EXPECT_EQ(studio.popups.opened()[0].point, GetParam().expected);
    // PopupLog has already closed the menu by now; one left open would take the input meant for
    // later steps.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Category 3 appears with all three buttons and category 7 with two, at unchanged points, because
// the button makes no difference. From one category to the next x grows by 48.
INSTANTIATE_TEST_SUITE_P(NewConditionDialog, CategoryMenuPoint,
                         ::testing::Values(PointCase{1, Qt::LeftButton, {445, 294}},
                                           PointCase{2, Qt::LeftButton, {493, 294}},
                                           PointCase{3, Qt::LeftButton, {541, 294}},
                                           PointCase{3, Qt::RightButton, {541, 294}},
                                           PointCase{3, Qt::MiddleButton, {541, 294}},
                                           PointCase{4, Qt::LeftButton, {589, 294}},
                                           PointCase{5, Qt::LeftButton, {637, 294}},
                                           PointCase{6, Qt::LeftButton, {685, 294}},
                                           PointCase{7, Qt::LeftButton, {733, 294}},
                                           PointCase{7, Qt::RightButton, {733, 294}}),
                         [](const auto& info) { return caseName(info.param); });

// From the keyboard: the keys that press a picture, and those of a context menu, open its menu
// where a click in its middle would; other keys open nothing.
TEST(NewConditionDialog, KeysOpenAPictureMenuWhereAClickInItsMiddleWould) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    TImage* image = dialog->categoryImage(5);
    // The middle of a 33 x 33 icon is (16, 16) in whole numbers. The point recorded for this click
    // becomes the yardstick for the keys, so no screen position is written down here.
    releaseAt(image, Qt::LeftButton, QPoint(image->width() / 2, image->height() / 2));
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    const QPoint middle = studio.popups.opened()[0].point;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } rows[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, true},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true},
        {"F10", Qt::Key_F10, Qt::NoModifier, false},
        {"Ctrl+F10", Qt::Key_F10, Qt::ControlModifier, false},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
        {"A", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log keeps growing through the loop, so each row is judged by what it adds to the
        // count.
        const std::size_t before = studio.popups.opened().size();
        QTest::keyClick(image, row.key, row.modifiers);
        ASSERT_EQ(studio.popups.opened().size(), before + (row.opens ? 1 : 0));
        // After a key that opens nothing, back() would still be the popup of an earlier row.
        if (!row.opens) continue;
        EXPECT_EQ(studio.popups.opened().back().menu, dialog->categoryMenu(5));
        EXPECT_EQ(studio.popups.opened().back().point, middle);
    }
    // Return and Space went to the picture and must not have closed the dialog as well.
    EXPECT_TRUE(dialog->isVisible());
}

TEST(NewConditionDialog, MenuFollowsTheDialogWhenMoved) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    dialog->move(dialog->pos() + QPoint(100, 50));
    // Lets pending events run, so that Left and Top are read after the move has been handled.
    QTest::qWait(0);
    ASSERT_EQ(QPoint(dialog->Left(), dialog->Top()), QPoint(517, 283));

    releaseAt(dialog->ui->imEvent3, Qt::LeftButton, QPoint(4, 5));
    ASSERT_EQ(studio.popups.opened().size(), 1u);
    // The point of category 3 in its usual place, (541, 294), shifted by the same (100, 50).
    EXPECT_EQ(studio.popups.opened()[0].point, QPoint(641, 344));
}

TEST(NewConditionDialog, ChoosingAConditionChangesNothing) {
    EventsStudio studio;
    TfmNewEvent* dialog = openDialog(studio, studio.folder.path());
    const QImage before = dialog->ui->imEvent2->picture();
    // A choice holds for one popup, so it is set again before each click. This caption is the sole
    // item of the second menu and can be chosen like the others.
    studio.popups.chooseNext(QStringLiteral("---------"));
    releaseAt(dialog->ui->imEvent2, Qt::LeftButton, QPoint(1, 1));
    studio.popups.chooseNext(QStringLiteral("Таймер равен значению..."));
    releaseAt(dialog->ui->imevent7, Qt::LeftButton, QPoint(1, 1));

    EXPECT_EQ(studio.popups.opened().size(), 2u);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ui->imEvent2->picture(), before);
    // Choosing a condition adds no row to the editor, so there is still no button at index 2.
    EXPECT_EQ(eventsEditorState().RowButtons[2], nullptr);
    EXPECT_TRUE(studio.errors.messages().isEmpty());
}

TEST(NewConditionDialog, MissingIconLeavesItAndTheLaterOnesEmptyButEveryMenuOpens) {
    EventsStudio studio;
    const QString project = studio.folder.filePath("proj");
    writeEventIcons(project + "/images", 0, QStringLiteral("event4.bmp"));
    TfmNewEvent* dialog = openDialog(studio, project);

    // Loading stops at the first failure: event5, event6 and event8 are in the folder, yet a
    // single message appears and categories 4 to 7 stay empty.
    ASSERT_EQ(studio.errors.messages().size(), 1);
    EXPECT_TRUE(studio.errors.messages()[0].contains(project + "/images/event4.bmp"))
        << studio.errors.messages()[0].toStdString();
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(solidColour(dialog->categoryImage(k)->picture()), iconColour(k)) << k;
    for (int k = 4; k <= 7; ++k) EXPECT_FALSE(dialog->categoryImage(k)->hasPicture()) << k;

    // The menus do not depend on the pictures, so an empty image answers a click too. Going from 1
    // to 7 puts the menu of category k at index k - 1 of the log.
    for (int k = 1; k <= 7; ++k) releaseAt(dialog->categoryImage(k), Qt::LeftButton, QPoint(2, 2));
    ASSERT_EQ(studio.popups.opened().size(), 7u);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(studio.popups.opened()[k - 1].menu, dialog->categoryMenu(k)) << k;
    EXPECT_EQ(studio.errors.messages().size(), 1);
}

TEST(NewConditionDialog, InvalidIconIsReportedLikeAMissingOne) {
    EventsStudio studio;
    const QString project = studio.folder.filePath("proj");
    writeEventIcons(project + "/images", 0);
    // Written after the full set so that it replaces a good picture. The file exists and begins
    // with BM as a BMP does, so the failure comes from its contents, not from opening it.
    studio.folder.write("proj/images/event6.bmp", QByteArray("BM") + QByteArray(40, '\x7f'));
    TfmNewEvent* dialog = openDialog(studio, project);

    ASSERT_EQ(studio.errors.messages().size(), 1);
    EXPECT_TRUE(studio.errors.messages()[0].contains(project + "/images/event6.bmp"));
    EXPECT_TRUE(dialog->ui->imEvent5->hasPicture());
    EXPECT_FALSE(dialog->ui->imEvent6->hasPicture());
    // The event8.bmp of this category is a good picture, but it comes after the broken one and is
    // not loaded.
    EXPECT_FALSE(dialog->ui->imevent7->hasPicture());
}

// A working directory and the path that joining it must give. The name becomes part of the test's
// name, so it may hold letters, digits and underscores.
struct JoinCase {
    const char* name;
    const char* workingDirectory;
    const char* firstPath;  // what the first icon is read from
};

void PrintTo(const JoinCase& row, std::ostream* out) {
    *out << row.name;
}

class WorkingDirectoryJoin : public ::testing::TestWithParam<JoinCase> {};

// The working directory is joined as typed: an empty one reads from /images, the root gives
// a doubled slash. Neither folder exists here, so the error names the path that was tried.
TEST_P(WorkingDirectoryJoin, IsUsedAsTyped) {
    const QString firstPath = QString::fromUtf8(GetParam().firstPath);
    // If the file really existed its picture might load and no error would appear, so such a
    // machine skips the case.
    if (QFile::exists(firstPath)) GTEST_SKIP() << "this machine has " << GetParam().firstPath;
    EventsStudio studio;
    openDialog(studio, QString::fromUtf8(GetParam().workingDirectory));

    EXPECT_EQ(eventsEditorState().ConditionIconFolder,
              QString::fromUtf8(GetParam().workingDirectory));
    ASSERT_EQ(studio.errors.messages().size(), 1);
    // The quotation marks are part of the match. Without them /images/event1.bmp would also be
    // found inside //images/event1.bmp, and the two cases could not be told apart.
    EXPECT_TRUE(studio.errors.messages()[0].contains(QStringLiteral("«%1»").arg(firstPath)))
        << studio.errors.messages()[0].toStdString();
    EXPECT_FALSE(fmNewEvent->ui->imEvent1->hasPicture());
}

INSTANTIATE_TEST_SUITE_P(NewConditionDialog, WorkingDirectoryJoin,
                         ::testing::Values(JoinCase{"Empty", "", "/images/event1.bmp"},
                                           JoinCase{"Root", "/", "//images/event1.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });
