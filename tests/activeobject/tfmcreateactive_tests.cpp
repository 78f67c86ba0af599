// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The active object dialog as the author uses it: real clicks on the picker and the slots, the
// nested frame number dialog and the file dialog driven from the test, pictures read back pixel
// by pixel and "qwer.txt" compared byte for byte.
#include "activeobject/activeobjectstate.h"
#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "shell/tmainform.h"
#include "tests/activeobject/bmpfiles.h"
#include "tests/activeobject/objectfile.h"
#include "tests/support/core/fixedstudiocontext.h"
#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspeedbutton.h"
#include "toolkit/widgets/tspinedit.h"
#include "ui_tfmcreateactive.h"
#include "ui_tfmnumbercadre.h"
#include "ui_tmainform.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

namespace {

using bmpfiles::Kind;
// Drives the active object dialog with synthetic clicks and keys, then checks the shared state,
// the drawn pixels and the saved file. The fixture resets that state before it makes the dialog,
// and its helpers stand for the author's actions: loading a strip, answering the frame number
// dialog, choosing an animation. A modal window holds up the click that opens it, so its answer is
// handed to modal::whenShown first and the click follows. Generated strips have pixels that spell
// their own position, so a slot's picture shows which source columns it was cut from.
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;
constexpr int kSlot = TfmCreateActive::kSlotSize;

class ActiveObjectDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The state outlives a single dialog, as the reopening test shows with its strip, so
        // without this reset one test's strip and path would reach the next.
        resetActiveObjectState();
        dialog = openDialog();
    }

    // Each call puts a new form into the global fmCreateActive. A test that calls this a second
    // time has to use the returned form, because dialog still names the first one.
    TfmCreateActive* openDialog() {
        app.CreateForm(fmCreateActive);
        fmCreateActive->show();
        return fmCreateActive;
    }

    ActiveObjectState& state() { return activeObjectState(); }

    // Slots count from 1, as in the state's entries, and the array from 0; a slot outside 1 to 6
    // would read beyond it.
    TPanel* panel(TfmCreateActive* form, int slot) {
        const std::array<TPanel*, 6> panels = {form->ui->Panel1, form->ui->Panel2,
                                               form->ui->Panel3, form->ui->Panel4,
                                               form->ui->Panel5, form->ui->Panel6};
        return panels[slot - 1];
    }

    // Clicks the slot where the author would: on whatever lies on top there.
    void clickSlot(TfmCreateActive* form, int slot, QPoint at = QPoint(28, 28)) {
        // childAt gives the topmost visible child at the point, which is the slot image once a
        // strip is loaded, or null on a bare panel, which then takes the click itself. The point
        // is in panel coordinates and is mapped into the target's own, so the same spot is hit
        // either way. The default (28, 28) is the middle of a 57 x 57 panel.
        QWidget* target = panel(form, slot)->childAt(at);
        if (!target) target = panel(form, slot);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel(form, slot), at));
    }

    // A slot click answered with `typed` in the frame number dialog.
    void enterFrame(TfmCreateActive* form, int slot, const QString& typed) {
        // Set only inside the callback, so a click that opens no number dialog fails here instead
        // of passing with the inner checks unrun.
        bool asked = false;
        modal::whenShown([&](QWidget* window) {
            auto* numberDialog = qobject_cast<TfmNumberCadre*>(window);
            // A failed ASSERT leaves only this callback, not the test; asked then stays false and
            // the check after the click fails as well.
            ASSERT_NE(numberDialog, nullptr);
            asked = true;
            EXPECT_EQ(numberDialog->ui->seNumberCadre->text(), "0");
            // Emptied first so that the typed keys alone make up the number.
            numberDialog->ui->seNumberCadre->clear();
            QTest::keyClicks(numberDialog->ui->seNumberCadre, typed);
            QTest::mouseClick(numberDialog->ui->SpeedButton1, Qt::LeftButton);
        });
        clickSlot(form, slot);
        EXPECT_TRUE(asked);
    }
    void enterFrame(int slot, int n) { enterFrame(dialog, slot, QString::number(n)); }

    // Loads a strip through the file dialog, typing its path as the author would.
    QString fileDialogFolder;
    void loadStrip(TfmCreateActive* form, const QString& path) {
        modal::whenShown([this, path](QWidget* window) {
            auto* fileDialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(fileDialog, nullptr);
            // Taken before a path is entered, so tests can later check which folder the dialog
            // opened in.
            fileDialogFolder = fileDialog->directory().absolutePath();
            // This is the object name of the line edit inside Qt's own file dialog; a native
            // system dialog would have no such child to find.
            auto* edit = fileDialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(form->ui->sbLoadImage, Qt::LeftButton);
    }

    // The returned full path is also what SourceFileName should hold after the load, so tests keep
    // it for comparison.
    QString writeStrip(const QString& name, const QImage& picture, Kind kind = Kind::Bits24) {
        folder.write(name, bmpfiles::encode(picture, kind));
        return folder.filePath(name);
    }

    // Walks by arrow keys from the current index, one entry a key, so the entries in between are
    // selected for a moment too: going from 0 to 2 passes 1. Asking for the index already chosen
    // sends no key and therefore causes no refresh.
    void chooseAnimation(int index) {
        QComboBox* box = dialog->ui->cbAnimation;
        box->setFocus();
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // Before the first strip is loaded the pointer is null; a null QImage is returned then, so the
    // size checks of the callers fail instead of the test crashing.
    QImage slotPicture(int slot) {
        TImage* image = dialog->SequenceImages[slot - 1];
        return image ? image->picture() : QImage();
    }

    // Slot shows source columns [left, left + width) of the strip, all rows, stretched to
    // 57 x 57 by nearest neighbour (each slot pixel takes the source pixel it starts in).
    void expectFrame(int slot, const QImage& strip, int left, int width) {
        const QImage shown = slotPicture(slot);
        ASSERT_EQ(shown.size(), QSize(kSlot, kSlot));
        int wrong = 0;
        for (int y = 0; y < kSlot; ++y)
            for (int x = 0; x < kSlot; ++x) {
                // Multiplying before the integer division keeps the fraction until the end and
                // rounds down: with left 120 and width 60, slot pixel 56 reads column 120 + 56 *
                // 60 / 57 = 178. Rows work the same way over the strip's whole height.
                const int sx = left + x * width / kSlot;
                const int sy = y * strip.height() / kSlot;
                // Columns past the strip's right edge are expected white and are never asked of
                // the strip, so a frame starting at 300 in a 300 pixel strip is white throughout.
                const QRgb expected =
                    sx < strip.width() ? (strip.pixel(sx, sy) | 0xff000000u) : kWhite;
                // The increment sits behind the comparison, so wrong counts each mismatch while
                // only the first three are printed; a wholly wrong slot would otherwise report 57
                // x 57 = 3249 pixels.
                if (shown.pixel(x, y) != expected && wrong++ < 3)
                    ADD_FAILURE() << "slot " << slot << " pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }

    void expectEmptySlot(int slot) {
        const QImage shown = slotPicture(slot);
        ASSERT_EQ(shown.size(), QSize(kSlot, kSlot));
        for (int y = 0; y < kSlot; ++y)
            for (int x = 0; x < kSlot; ++x) {
                // The empty picture is white with a one-pixel black border, on rows and columns 0
                // and 56. The first wrong pixel ends this check, unlike expectFrame, which goes on
                // counting.
                const bool border = x == 0 || y == 0 || x == kSlot - 1 || y == kSlot - 1;
                ASSERT_EQ(shown.pixel(x, y), border ? kBlack : kWhite) << x << "," << y;
            }
    }

    // Members are destroyed from the last to the first, so the recorder, the scratch folder and
    // the studio context are still there while app goes.
    ErrorRecorder errors;
    ScratchFolder folder;
    FixedStudioContext studioContext;
    TApplication app;
    TfmCreateActive* dialog = nullptr;
    // At the dialog's starting count of 5 frames this strip gives frames 60 columns wide: frame 1
    // covers 0 to 59 and frame 3 covers 120 to 179. The column numbers in the tests rest on that.
    const QImage strip300 = bmpfiles::positionPicture(300, 40);
};

TEST_F(ActiveObjectDialog, DialogHasEveryMemberWhereItBelongs) {
    auto* ui = dialog->ui;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Создание активного объекта"));
    EXPECT_EQ(dialog->pos(), QPoint(288, 159));
    struct Row {
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
        QString caption;
    };
    auto* central = dialog->centralWidget();
    // Geometry is relative to the parent given in the same row, so a control moved into another
    // group box fails even if it ends up at the same place on the screen.
    const Row rows[] = {
        {ui->SpeedButton1, central, {128, 400, 121, 33}, "Создание объекта"},
        {ui->GroupBox1, central, {8, 16, 161, 145}, "Анимация"},
        {ui->cbAnimation, ui->GroupBox1, {8, 16, 145, 21}, ""},
        {ui->GroupBox2, ui->GroupBox1, {8, 56, 145, 33}, "Количество направлений"},
        {ui->RadioButton1, ui->GroupBox2, {8, 16, 25, 9}, "4"},
        {ui->GroupBox4, ui->GroupBox1, {8, 96, 145, 41}, "Скорость анимации"},
        {ui->SpinEdit1, ui->GroupBox4, {8, 16, 57, 22}, "0"},
        {ui->GroupBox3, central, {176, 16, 137, 145}, "Направление"},
        {ui->imCourse, ui->GroupBox3, {0, 8, 137, 137}, ""},
        {ui->GroupBox5, central, {24, 288, 417, 89}, "Анимационная последовательность"},
        {ui->Panel1, ui->GroupBox5, {8, 16, 57, 57}, ""},
        {ui->Panel2, ui->GroupBox5, {80, 16, 57, 57}, ""},
        {ui->Panel3, ui->GroupBox5, {144, 16, 57, 57}, ""},
        {ui->Panel4, ui->GroupBox5, {208, 16, 57, 57}, ""},
        {ui->Panel5, ui->GroupBox5, {272, 16, 57, 57}, ""},
        {ui->Panel6, ui->GroupBox5, {336, 16, 57, 57}, ""},
        {ui->GroupBox6, central, {8, 168, 497, 113}, "Исходные данные"},
        {ui->sbLoadImage, ui->GroupBox6, {8, 16, 129, 25}, "загрузить изображение"},
        {ui->seQuanCadre, ui->GroupBox6, {304, 16, 49, 22}, "5"},
        {ui->imSourse, ui->GroupBox6, {8, 56, 473, 41}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.widget->objectName().toStdString());
        EXPECT_EQ(row.widget->parentWidget(), row.parent);
        EXPECT_EQ(row.widget->geometry(), row.geometry);
        // The visible text has a different accessor in each class, so it is fetched by type.
        // Widgets of none of these types, such as cbAnimation and the images, leave it empty,
        // which is what their rows expect.
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(row.widget)) caption = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(row.widget)) caption = g->title();
        if (auto* e = qobject_cast<QLineEdit*>(row.widget)) caption = e->text();
        if (auto* p = qobject_cast<TPanel*>(row.widget)) caption = p->Caption();
        EXPECT_EQ(caption, row.caption);
    }
    EXPECT_EQ(ui->Label1->text(), QStringLiteral("Количество кадров"));
    EXPECT_EQ(ui->Label1->pos(), QPoint(200, 16));
    EXPECT_TRUE(ui->RadioButton1->isChecked());
    EXPECT_FALSE(ui->cbAnimation->isEditable());
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(panel(dialog, s)->frameShape(), QFrame::NoFrame) << s;
    // Both spin edits are unbounded.
    for (TSpinEdit* edit : {ui->SpinEdit1, ui->seQuanCadre}) {
        // Later tests type negative numbers and 2147483647, which needs 0 and 0 to mean no bounds
        // and not a range of one value.
        EXPECT_EQ(edit->MinValue(), 0) << edit->objectName().toStdString();
        EXPECT_EQ(edit->MaxValue(), 0) << edit->objectName().toStdString();
    }
    // The outer size is the one the window was designed with.
    TForm designed;
    // A second form with the same outer bounds supplies the expected inner size, so the test needs
    // no figure of its own for the window frame.
    designed.setOuterBounds(288, 159, 540, 482);
    EXPECT_EQ(dialog->size(), designed.size());
}

TEST_F(ActiveObjectDialog, FreshDialogShowsRightArrowCalmAnimationAndEmptyTable) {
    EXPECT_EQ(state().CurrentDirection, 1);
    QStringList items;
    for (int i = 0; i < dialog->ui->cbAnimation->count(); ++i)
        items << dialog->ui->cbAnimation->itemText(i);
    EXPECT_EQ(items, QStringList({"Спокойствие", "Перемещение", "Атака", "Уничтожение"}));
    EXPECT_EQ(dialog->ui->cbAnimation->currentIndex(), 0);
    // AnimationNames counts from 0 like the combo box, while the last index of entry counts from
    // 1: this animation is 2 here and 3 in an entry.
    EXPECT_EQ(state().AnimationNames[2], QStringLiteral("Атака"));
    EXPECT_EQ(state().objectDescription(), expectedFile("", {}));
    // White field, black border, a line from the centre to (117, 68), its end not drawn.
    const QImage picker = dialog->ui->imCourse->picture();
    ASSERT_EQ(picker.size(), QSize(137, 137));
    EXPECT_EQ(picker.pixel(0, 0), kBlack);
    EXPECT_EQ(picker.pixel(136, 136), kBlack);
    EXPECT_EQ(picker.pixel(30, 30), kWhite);
    // Row 68 is black from x 68 to 116, and the two white pixels checked after it pin down both
    // ends of the line.
    for (int x = 68; x < 117; ++x) EXPECT_EQ(picker.pixel(x, 68), kBlack) << x;
    EXPECT_EQ(picker.pixel(117, 68), kWhite);
    EXPECT_EQ(picker.pixel(67, 68), kWhite);
    // Slot images come into being when a strip is loaded, so before that the panels are bare.
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(dialog->SequenceImages[s - 1], nullptr);
}

TEST_F(ActiveObjectDialog, PickerClicksChooseDirectionsAndRedrawTheArrow) {
    struct Row {
        QPoint at;
        int expected;
        QPoint lineInside;  // a pixel the arrow passes through
    };
    // The order of the rows matters, because a tie keeps whatever direction stood before. (100,
    // 100) lies 32 right and 32 down of the centre and follows a click to the right, so 1 stays;
    // the last row hits the centre after a click upwards, so 2 stays.
    const Row rows[] = {
        {{68, 20}, 2, {68, 21}},   {{117, 68}, 1, {116, 68}}, {{20, 68}, 3, {21, 68}},
        {{68, 117}, 4, {68, 116}}, {{69, 68}, 1, {116, 68}},  {{100, 100}, 1, {116, 68}},
        {{68, 20}, 2, {68, 21}},   {{68, 68}, 2, {68, 21}},
    };
    for (const Row& row : rows) {
        QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, row.at);
        EXPECT_EQ(state().CurrentDirection, row.expected) << row.at.x() << "," << row.at.y();
        const QImage picker = dialog->ui->imCourse->picture();
        EXPECT_EQ(picker.pixel(row.lineInside), kBlack);
        // Only one arrow: the other three directions' ends are clear.
        int arms = 0;
        // These points lie one pixel short of the arrow ends, since a line's last pixel is not
        // drawn; the ends themselves would be white for every direction.
        for (QPoint p : {QPoint(116, 68), QPoint(68, 21), QPoint(21, 68), QPoint(68, 116)})
            arms += picker.pixel(p) == kBlack;
        EXPECT_EQ(arms, 1);
    }
    // Any button counts.
    QTest::mouseClick(dialog->ui->imCourse, Qt::RightButton, {}, QPoint(20, 68));
    EXPECT_EQ(state().CurrentDirection, 3);
}

TEST_F(ActiveObjectDialog, DiagonalClicksKeepTheDirectionYetRedrawAndRefresh) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    enterFrame(1, 2);
    struct Row {
        QPoint at;
        int count;
        int frameWidth;
    };
    // A new frame count only shows once the slots are refreshed.
    const Row rows[] = {{{100, 100}, 10, 30}, {{68, 68}, 6, 50}, {{36, 100}, 5, 60}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at.x());
        dialog->ui->seQuanCadre->setText(QString::number(row.count));
        // A stray mark on the picker, where neither border nor arrow lies; a redraw clears it.
        TCanvas& picker = dialog->ui->imCourse->Canvas();
        picker.MoveTo(30, 100);
        picker.LineTo(40, 100);
        // Makes sure the mark was really drawn, as the white pixel after the click would otherwise
        // prove nothing.
        ASSERT_EQ(dialog->ui->imCourse->picture().pixel(35, 100), kBlack);
        QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, row.at);
        EXPECT_EQ(state().CurrentDirection, 1);
        EXPECT_EQ(dialog->ui->imCourse->picture().pixel(35, 100), kWhite);
        EXPECT_EQ(dialog->ui->imCourse->picture().pixel(116, 68), kBlack);
        // Frame 2 starts exactly one frame width in, so the same number serves as left edge and
        // width: 300 / 10 = 30 shows columns 30 to 59, 300 / 6 = 50 shows 50 to 99.
        expectFrame(1, strip300, row.frameWidth, row.frameWidth);
        for (int s = 2; s <= 6; ++s) expectEmptySlot(s);
    }
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, FileDialogOpensInTheWorkingDirectoryAsItStandsAtEachPress) {
    // The working directories differ from the current directory, so a dialog opening there
    // by default proves nothing.
    QDir(folder.path()).mkpath("first");
    QDir(folder.path()).mkpath("second");
    QStringList shown;
    auto pressAndCancel = [&] {
        modal::whenShown([&](QWidget* window) {
            auto* fileDialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(fileDialog, nullptr);
            shown << fileDialog->directory().absolutePath();
            window->close();
        });
        QTest::mouseClick(dialog->ui->sbLoadImage, Qt::LeftButton);
    };
    studioContext.folder = folder.filePath("first");
    pressAndCancel();
    // Typed by hand, with a trailing slash: taken as it stands at the next press.
    const QString typed = folder.filePath("second") + "/";
    // The slash stays in InitialDir, which holds the text as typed, but absolutePath drops it, so
    // the two checks after the press expect different spellings of one folder.
    studioContext.folder = typed;
    pressAndCancel();
    EXPECT_EQ(dialog->OpenDialog1.InitialDir, typed);
    EXPECT_EQ(shown, QStringList({QDir(folder.filePath("first")).absolutePath(),
                                  QDir(folder.filePath("second")).absolutePath()}));
    // Cancelling in a fresh dialog changes nothing and shows no error.
    EXPECT_TRUE(errors.messages().isEmpty());
    EXPECT_TRUE(state().SourceFileName.isEmpty());
    EXPECT_TRUE(state().SourceStrip.isEmpty());
    EXPECT_FALSE(dialog->ui->imSourse->hasPicture());
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(dialog->SequenceImages[s - 1], nullptr);
    // Browsing must not have moved the current directory, because "qwer.txt" is saved there.
    EXPECT_EQ(QDir::current().absolutePath(), QDir(folder.path()).absolutePath());
}

TEST_F(ActiveObjectDialog, StripFrameGoesIntoItsSlotStretched) {
    const QString path = writeStrip("strip.bmp", strip300);
    studioContext.folder = folder.path();
    loadStrip(dialog, path);
    ASSERT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
    EXPECT_EQ(fileDialogFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(state().SourceFileName, path);
    // QImage comparison also looks at the pixel format, so the strip is brought to the RGB32 of
    // the source picture; equal colours in another format would count as different.
    EXPECT_EQ(state().SourceStrip.image().convertToFormat(QImage::Format_RGB32), strip300);
    EXPECT_EQ(dialog->ui->imSourse->picture(), strip300);

    enterFrame(2, 3);
    // Frame numbers count from 1, so frame 3 starts at (3 - 1) * 60 = 120.
    expectFrame(2, strip300, 120, 60);
    // The arguments are slot, direction and animation, each counted from 1; the value is kept as
    // text.
    EXPECT_EQ(state().entry(2, 1, 1), "3");
    // Number 0 names no frame: the slot gets the bordered empty rectangle and the table a "0".
    enterFrame(1, 0);
    expectEmptySlot(1);
    EXPECT_EQ(state().entry(1, 1, 1), "0");
    // Both clicks landed on the new slot images and reached their slots.
    EXPECT_TRUE(errors.messages().isEmpty());
}

// A new author's first strip: the sample the studio ships in images/, reached from the folder
// the file dialog opens in before any working directory is named.
TEST_F(ActiveObjectDialog, TheShippedSampleStripIsReachedAndCutIntoItsFourFrames) {
    // With no working directory named the file dialog falls back to the current directory, here
    // the scratch folder, so the relative path below is resolved from there.
    studioContext.folder.clear();
    // Typed when missing, the name would leave Qt's file dialog open over its warning.
    ASSERT_TRUE(QFile::exists("images/walker.bmp"));
    loadStrip(dialog, "images/walker.bmp");
    ASSERT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
    EXPECT_EQ(fileDialogFolder, QDir(folder.path()).absolutePath());
    const QImage strip = state().SourceStrip.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(strip.size(), QSize(192, 48));
    EXPECT_EQ(strip, QImage(ScratchFolder::shippedImages() + "/walker.bmp")
                         .convertToFormat(QImage::Format_RGB32));
    // Four frames in 192 columns are 48 wide, so frame 2 starts at 48.
    dialog->ui->seQuanCadre->setText("4");
    enterFrame(1, 2);
    expectFrame(1, strip, 48, 48);
    // Each frame holds the figure: none of the four is blank.
    for (int frame = 0; frame < 4; ++frame) {
        const QImage cut = strip.copy(frame * 48, 0, 48, 48);
        // A frame has 48 x 48 = 2304 pixels. Asking for more than 200 that are not white keeps a
        // few stray dots from passing as a figure.
        int inked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) inked += cut.pixel(x, y) != kWhite;
        EXPECT_GT(inked, 200) << "frame " << frame + 1 << " is nearly empty";
    }
}

TEST_F(ActiveObjectDialog, NumbersOutsideTheStripAreStoredAndDrawnSafely) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    // A negative number is stored as typed yet drawn like 0.
    enterFrame(1, -3);
    expectEmptySlot(1);
    enterFrame(2, 6);  // one past the last frame: nothing there, white
    expectFrame(2, strip300, 300, 60);
    // Multiplied by a width of 60 this number leaves the 32-bit range, and a wrapped result could
    // land inside the strip again. The 300 passed to expectFrame stands for any column beyond the
    // edge, as it expects white for them all.
    enterFrame(3, 2147483647);
    expectFrame(3, strip300, 300, 60);
    // Goes through the overload that takes text, because the number does not fit the int of the
    // shorter one.
    enterFrame(dialog, 4, "99999999999");  // no 32-bit integer: 0
    expectEmptySlot(4);
    EXPECT_EQ(state().entry(1, 1, 1), "-3");
    EXPECT_EQ(state().entry(2, 1, 1), "6");
    EXPECT_EQ(state().entry(3, 1, 1), "2147483647");
    EXPECT_EQ(state().entry(4, 1, 1), "0");
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, AnimationsKeepTheirOwnSequences) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    enterFrame(1, 2);
    chooseAnimation(2);  // "Атака"
    EXPECT_EQ(dialog->ui->cbAnimation->currentText(), QStringLiteral("Атака"));
    for (int s = 1; s <= 6; ++s) expectEmptySlot(s);
    enterFrame(3, 5);
    EXPECT_EQ(state().entry(3, 1, 3), "5");
    chooseAnimation(0);
    expectFrame(1, strip300, 60, 60);
    // Slot 3 was filled under another animation, so it has to be empty again here.
    expectEmptySlot(3);
    // A direction of its own: nothing stored under "up" yet.
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(68, 20));
    for (int s = 1; s <= 6; ++s) expectEmptySlot(s);
    enterFrame(6, 1);
    EXPECT_EQ(state().entry(6, 2, 1), "1");
    state().WriteObjectDescription();
    // The line is 3 + 16 * (slot - 1) + 4 * (direction - 1) + (animation - 1). Slot 3, direction
    // 1, animation 3 gives 3 + 32 + 0 + 2 = 37; slot 6, direction 2, animation 1 gives 3 + 80 + 4
    // + 0 = 87.
    EXPECT_EQ(
        readFile(folder.filePath("qwer.txt")),
        expectedFile(QFile::encodeName(state().SourceFileName), {{3, "2"}, {37, "5"}, {87, "1"}}));
}

TEST_F(ActiveObjectDialog, FrameCountChangesWhichPixelsANumberNames) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    enterFrame(1, 2);
    expectFrame(1, strip300, 60, 60);
    dialog->ui->seQuanCadre->setText("10");
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(117, 68));  // refresh
    // The table still says 2, but with ten frames of 30 columns that number now names columns 30
    // to 59 instead of 60 to 119.
    expectFrame(1, strip300, 30, 30);
    EXPECT_EQ(state().entry(1, 1, 1), "2");
    // 270 pixels in 4 frames: 67.5 rounds to 68.
    loadStrip(dialog, writeStrip("strip270.bmp", bmpfiles::positionPicture(270, 40)));
    dialog->ui->seQuanCadre->setText("4");
    enterFrame(2, 4);
    // Frame 4 starts at 3 * 68 = 204 and would end at 272, beyond the 270 columns. The last slot
    // column reads 204 + 56 * 68 / 57 = 270, just past the edge, and is white.
    expectFrame(2, bmpfiles::positionPicture(270, 40), 204, 68);
}

TEST_F(ActiveObjectDialog, FrameCountOfZeroStopsTheClickBeforeAsking) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    // An empty field and a lone minus sign count as 0, so they meet the same division.
    for (const QString count : {"0", "", "-"}) {
        dialog->ui->seQuanCadre->setText(count);
        errors.clear();
        // The global names the number dialog made last; left unchanged, it shows that the click
        // made no new one.
        TfmNumberCadre* before = fmNumberCadre;
        clickSlot(dialog, 2);
        EXPECT_EQ(fmNumberCadre, before) << "a frame number was asked for";
        ASSERT_EQ(errors.messages().size(), 1);
        EXPECT_EQ(errors.messages().first(), QStringLiteral("Деление на ноль"));
        EXPECT_EQ(state().objectDescription(),
                  expectedFile(QFile::encodeName(state().SourceFileName), {}));
    }
    // A refresh stops at the first slot with a frame, the slots before it drawn already.
    dialog->ui->seQuanCadre->setText("5");
    // The count has to be valid while the frame is entered, since a count of 0 stops that click
    // too.
    enterFrame(3, 1);
    dialog->ui->seQuanCadre->setText("0");
    errors.clear();
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(117, 68));
    EXPECT_EQ(errors.messages(), QStringList{"Деление на ноль"});
    // Slots 1 and 2 hold 0 and need no frame width to be drawn, so the division is first reached
    // at slot 3.
    expectEmptySlot(1);
    expectEmptySlot(2);
}

TEST_F(ActiveObjectDialog, OddFrameCountsStoreAndDrawNothing) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    enterFrame(1, 0);  // the slot shows the empty rectangle first
    // None of these counts gives a positive width: 300 / -5 is -60, 300 / 1000 is 0.3 and rounds
    // to 0, and the two extremes round to 0 as well. The rectangle drawn beforehand therefore has
    // to stay.
    for (const QString count : {"-5", "1000", "2147483647", "-2147483648"}) {
        dialog->ui->seQuanCadre->setText(count);
        enterFrame(1, 1);
        expectEmptySlot(1);  // an empty frame draws nothing
        EXPECT_EQ(state().entry(1, 1, 1), "1");
    }
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, SecondStripShowsAtTheNextRefresh) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    enterFrame(1, 2);
    // A copy of the six pointers, since the next load puts new images into the array while the old
    // ones live on in their panels.
    const std::array<TImage*, 6> firstSet = dialog->SequenceImages;
    QImage second = bmpfiles::positionPicture(150, 20);
    // Inverted to set the new strip's pixels apart from those the first strip has at the same
    // position.
    second.invertPixels();
    const QString secondPath = writeStrip("second.bmp", second);
    loadStrip(dialog, secondPath);
    EXPECT_EQ(state().SourceFileName, secondPath);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_NE(dialog->SequenceImages[s - 1], firstSet[s - 1]);
        EXPECT_FALSE(dialog->SequenceImages[s - 1]->hasPicture());  // shows the old one beneath
        EXPECT_EQ(dialog->SequenceImages[s - 1]->parentWidget(), panel(dialog, s));
        EXPECT_EQ(dialog->SequenceImages[s - 1]->geometry(), QRect(0, 0, 57, 57));
        EXPECT_TRUE(dialog->SequenceImages[s - 1]->isVisible());
    }
    // Until then the old image, still in the panel beneath, shows the old frame.
    EXPECT_EQ(firstSet[0]->picture().pixel(0, 0), strip300.pixel(60, 0));
    // The last slot pixel reads column 60 + 58 = 118 and row 39, so the old frame is checked at
    // both of its corners.
    EXPECT_EQ(firstSet[0]->picture().pixel(56, 56),
              strip300.pixel(60 + 56 * 60 / 57, 56 * 40 / 57));
    // Choosing the animation already chosen refreshes too.
    QComboBox* box = dialog->ui->cbAnimation;
    // chooseAnimation sends no key for the index already chosen, so the list is opened and its
    // current row accepted with Return.
    box->showPopup();
    ASSERT_TRUE(box->view()->isVisible());
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 0);
    // 150 columns in 5 frames are 30 each, so the stored number 2 now starts at column 30.
    expectFrame(1, second, 30, 30);
    for (int s = 2; s <= 6; ++s) expectEmptySlot(s);
    // Clicks on the new images reach their slots.
    enterFrame(5, 1);
    expectFrame(5, second, 0, 30);
}

TEST_F(ActiveObjectDialog, ReopeningResetsTheTableButKeepsTheStrip) {
    const QString path = writeStrip("strip.bmp", strip300);
    loadStrip(dialog, path);
    enterFrame(2, 3);
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(20, 68));
    dialog->close();

    TfmCreateActive* second = openDialog();
    EXPECT_NE(second, dialog);
    EXPECT_EQ(state().CurrentDirection, 1);
    EXPECT_EQ(state().SourceFileName, path);
    EXPECT_EQ(state().SourceStrip.Width(), 300);
    // The path survives on the first line while all 96 entries are back to "0".
    EXPECT_EQ(state().objectDescription(), expectedFile(QFile::encodeName(path), {}));
    // No strip loaded in this dialog: a slot asks and stores, drawing nothing.
    enterFrame(second, 4, "2");
    EXPECT_EQ(state().entry(4, 1, 1), "2");
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(second->SequenceImages[s - 1], nullptr);
    // "Создание объекта" names the strip of the earlier opening.
    QTest::mouseClick(second->ui->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")),
              expectedFile(QFile::encodeName(path), {{51, "2"}}));
}

TEST_F(ActiveObjectDialog, NoStripSinceStartStillAsksAndStores) {
    enterFrame(3, 4);
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(68, 117));
    // Three keys down pass the two animations in between, so the change is handled three times
    // with no strip and no slot images.
    chooseAnimation(3);
    enterFrame(6, -1);
    EXPECT_EQ(state().entry(3, 1, 1), "4");
    EXPECT_EQ(state().entry(6, 4, 4), "-1");
    EXPECT_EQ(state().CurrentDirection, 4);
    EXPECT_TRUE(state().SourceStrip.isEmpty());
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, CreateObjectWritesTheFileAndClosesTheDialog) {
    const QString path = writeStrip("hero strip.bmp", strip300);
    loadStrip(dialog, path);
    enterFrame(2, 3);
    // SetUp has already shown the form, so it is hidden again and ShowModal is the call that
    // brings it up.
    dialog->hide();
    // Starts as true, so a callback that never ran fails the check after ShowModal.
    bool stillOpenAfterSave = true;
    modal::whenShown([&](QWidget* window) {
        ASSERT_EQ(window, dialog);
        QTest::mouseClick(dialog->ui->SpeedButton1, Qt::LeftButton);
        stillOpenAfterSave = dialog->isVisible();
    });
    dialog->ShowModal();  // returns only when the dialog closes
    EXPECT_FALSE(stillOpenAfterSave);
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")),
              expectedFile(QFile::encodeName(path), {{19, "3"}}));
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, FailedSaveShowsTheErrorAndKeepsTheDialogOpen) {
    enterFrame(1, 2);
    const QString gone = folder.filePath("gone");
    QDir().mkpath(gone);
    // The process enters the folder before it is removed, which leaves it in a current directory
    // where no file can be created. This needs a system that allows the current directory to be
    // deleted.
    QDir::setCurrent(gone);
    QDir().rmdir(gone);
    QTest::mouseClick(dialog->ui->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains("qwer.txt"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state().entry(1, 1, 1), "2");
    // The author moves somewhere writable and tries again.
    QDir::setCurrent(folder.path());
    QTest::mouseClick(dialog->ui->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // No strip was loaded, so the first line is empty; the 2 entered before the failed attempt is
    // saved by the second one without being typed again.
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")), expectedFile("", {{3, "2"}}));
}

TEST_F(ActiveObjectDialog, PathWithALineBreakIsRefusedOnSave) {
    folder.write("qwer.txt", "earlier");
    // Set directly in the state, with no such file on disk, since saving uses only the path. The
    // description has one value a line, so a break inside the path would push every entry one line
    // down.
    state().SourceFileName = folder.filePath("two\nlines.bmp");
    QTest::mouseClick(dialog->ui->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains(QStringLiteral("перевод строки")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")), "earlier");
}

TEST_F(ActiveObjectDialog, CancelledFileDialogChangesNothing) {
    const QString path = writeStrip("strip.bmp", strip300);
    loadStrip(dialog, path);
    // A copy of the array, so the comparison below shows that none of the six images was replaced.
    const auto images = dialog->SequenceImages;
    modal::whenShown([](QWidget* window) { window->close(); });
    QTest::mouseClick(dialog->ui->sbLoadImage, Qt::LeftButton);
    EXPECT_EQ(state().SourceFileName, path);
    EXPECT_EQ(dialog->SequenceImages, images);
    EXPECT_EQ(dialog->ui->imSourse->picture(), strip300);
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(ActiveObjectDialog, FrameNumberDialogStartsAtZeroAndItsCloseBoxCountsAsYes) {
    loadStrip(dialog, writeStrip("strip.bmp", strip300));
    // Kept outside the callback so that the dialog made by the later click can be compared with
    // it.
    TfmNumberCadre* seen = nullptr;
    modal::whenShown([&](QWidget* window) {
        seen = qobject_cast<TfmNumberCadre*>(window);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->windowTitle(), QStringLiteral("Введите номер кадра"));
        EXPECT_EQ(seen->pos(), QPoint(526, 388));
        TForm designed;
        designed.setOuterBounds(526, 388, 287, 86);
        EXPECT_EQ(seen->size(), designed.size());
        EXPECT_EQ(seen->ui->seNumberCadre->MinValue(), 0);
        EXPECT_EQ(seen->ui->seNumberCadre->MaxValue(), 0);
        EXPECT_EQ(seen->ui->Panel1->geometry(), QRect(8, 8, 97, 41));
        EXPECT_EQ(seen->ui->Panel1->frameShadow(), QFrame::Raised);
        EXPECT_EQ(seen->ui->seNumberCadre->parentWidget(), seen->ui->Panel1);
        EXPECT_EQ(seen->ui->seNumberCadre->geometry(), QRect(16, 8, 57, 22));
        EXPECT_EQ(seen->ui->SpeedButton1->geometry(), QRect(120, 16, 89, 33));
        EXPECT_EQ(seen->ui->SpeedButton1->text(), QStringLiteral("Да"));
        EXPECT_EQ(seen->ui->seNumberCadre->text(), "0");
        // Changed from 0 so that a value taken over on closing can be told from one that was
        // dropped.
        seen->ui->seNumberCadre->setText("4");
        seen->close();  // the window's close box
    });
    clickSlot(dialog, 5);
    EXPECT_EQ(state().entry(5, 1, 1), "4");
    // Frame 4 starts at 3 * 60 = 180.
    expectFrame(5, strip300, 180, 60);
    // The next click builds a new dialog whose field is 0 again (checked in enterFrame).
    enterFrame(5, 1);
    EXPECT_NE(fmNumberCadre, seen);
}

// Every BMP variant an author may have loads whole, into the strip and the preview alike.
class ActiveObjectBmpVariant : public ActiveObjectDialog,
                               public ::testing::WithParamInterface<std::pair<const char*, Kind>> {
};

TEST_P(ActiveObjectBmpVariant, Loads) {
    const Kind kind = GetParam().second;
    // At 1 and 4 bits a pixel, 20 columns take 2.5 and 10 bytes, so these kinds also exercise the
    // padding of BMP rows to a multiple of 4 bytes.
    QImage picture(20, 3, QImage::Format_RGB32);
    // Colours a 16-bit pixel holds exactly: full and empty channels, white reading back white.
    const QRgb few[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 255)};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A one-bit palette has room for two colours only; the other small kinds use all four.
            const bool twoColours = kind == Kind::Bits1;
            picture.setPixel(x, y, twoColours ? few[(x + y) % 2] : few[(x + 2 * y) % 4]);
        }
    // These kinds keep 8 bits a channel, so the position picture comes back unchanged, and a row
    // or column out of place shows as a wrong colour.
    if (kind == Kind::Bits24 || kind == Kind::TopDown24 || kind == Kind::Bits32 ||
        kind == Kind::Bitfields32)
        picture = bmpfiles::positionPicture(20, 3);
    const QString path = writeStrip(QStringLiteral("%1.bmp").arg(GetParam().first), picture, kind);
    loadStrip(dialog, path);
    ASSERT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
    EXPECT_EQ(state().SourceStrip.image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(dialog->ui->imSourse->picture().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(state().SourceFileName, path);
    dialog->ui->seQuanCadre->setText("4");
    enterFrame(1, 2);
    // Four frames in 20 columns are 5 wide, so frame 2 starts at column 5.
    expectFrame(1, picture, 5, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActiveObjectBmpVariant,
    ::testing::Values(std::pair{"bits1", Kind::Bits1}, std::pair{"bits4", Kind::Bits4},
                      std::pair{"bits8", Kind::Bits8}, std::pair{"rle8", Kind::Rle8},
                      std::pair{"bits24", Kind::Bits24}, std::pair{"topdown24", Kind::TopDown24},
                      std::pair{"bits32", Kind::Bits32},
                      std::pair{"bitfields32", Kind::Bitfields32},
                      std::pair{"bitfields16", Kind::Bitfields16}),
    [](const auto& info) { return std::string(info.param.first); });

// A file that is not a whole BMP picture changes nothing, and the error box names it.
class ActiveObjectBrokenStrip
    : public ActiveObjectDialog,
      public ::testing::WithParamInterface<std::pair<const char*, QByteArray>> {};

QByteArray absurdlyLarge() {
    QByteArray bytes = bmpfiles::encode(bmpfiles::positionPicture(4, 4), Kind::Bits24);
    char size[4];
    qToLittleEndian<quint32>(100000, size);
    // Bytes 18 to 21 and 22 to 25 of a BMP file hold width and height, little-endian. The pixel
    // data stays that of a 4 x 4 picture, far too short for the 100000 x 100000 now claimed.
    bytes.replace(18, 4, size, 4);
    bytes.replace(22, 4, size, 4);
    return bytes;
}

// A run-length coded picture that claims 30000 x 30000 pixels and ends at once: whole as a
// stream, far beyond what may be held in memory.
QByteArray absurdlyLargeRle() {
    // Run-length data may end the picture early, so the small amount of data is no sign of damage
    // here, as it is in absurdlyLarge; only the claimed size speaks against the file.
    QByteArray bytes = bmpfiles::encode(bmpfiles::positionPicture(1, 1), Kind::Rle8);
    char size[4];
    qToLittleEndian<quint32>(30000, size);
    bytes.replace(18, 4, size, 4);
    bytes.replace(22, 4, size, 4);
    return bytes;
}

QByteArray zeroWidth() {
    QByteArray bytes = bmpfiles::encode(bmpfiles::positionPicture(4, 4), Kind::Bits24);
    // Four zero bytes over the width alone; the height and the pixel data stay as encoded.
    bytes.replace(18, 4, QByteArray(4, 0));
    return bytes;
}

QByteArray pngBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A complete PNG picture, so what gets refused is the format and not damage. The format is
    // named because a buffer has no file name to take it from.
    bmpfiles::positionPicture(10, 4).save(&buffer, "PNG");
    return bytes;
}

TEST_P(ActiveObjectBrokenStrip, IsRefusedAndChangesNothing) {
    const QString good = writeStrip("good.bmp", strip300);
    loadStrip(dialog, good);
    enterFrame(2, 3);
    const auto images = dialog->SequenceImages;
    const QImage preview = dialog->ui->imSourse->picture();
    // Emptied so that the single message counted below belongs to the broken file.
    errors.clear();

    const QString name = QString::fromLatin1(GetParam().first);
    folder.write(name, GetParam().second);
    loadStrip(dialog, folder.filePath(name));
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains(folder.filePath(name)))
        << errors.messages().first().toStdString();
    EXPECT_EQ(state().SourceFileName, good);
    EXPECT_EQ(state().SourceStrip.image().convertToFormat(QImage::Format_RGB32), strip300);
    EXPECT_EQ(dialog->SequenceImages, images);
    EXPECT_EQ(dialog->ui->imSourse->picture(), preview);
    // The strip in use is still the good one.
    QTest::mouseClick(dialog->ui->imCourse, Qt::LeftButton, {}, QPoint(117, 68));
    expectFrame(2, strip300, 120, 60);
}

// Defined above the suite because its rows cut pieces from both: 10 bytes off the end costs the
// plain file part of its pixels, 6 bytes off the end costs the run-length file the tail of its
// stream.
const QByteArray kGood24 = bmpfiles::encode(bmpfiles::positionPicture(30, 10), Kind::Bits24);
const QByteArray kGoodRle = bmpfiles::encode(bmpfiles::positionPicture(30, 1), Kind::Rle8);

INSTANTIATE_TEST_SUITE_P(
    Files, ActiveObjectBrokenStrip,
    ::testing::Values(std::pair{"truncated.bmp", kGood24.left(kGood24.size() - 10)},
                      std::pair{"truncatedrle.bmp", kGoodRle.left(kGoodRle.size() - 6)},
                      std::pair{"badheader.bmp", QByteArray("BX") + kGood24.mid(2)},
                      std::pair{"absurd.bmp", absurdlyLarge()},
                      std::pair{"absurdrle.bmp", absurdlyLargeRle()},
                      std::pair{"zerowidth.bmp", zeroWidth()}, std::pair{"empty.bmp", QByteArray()},
                      std::pair{"text.bmp", QByteArray("this is not a picture\n")},
                      std::pair{"picture.png", pngBytes()}, std::pair{"strip.ico", pngBytes()}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in the name, so "badheader.bmp"
        // becomes "badheader_bmp".
        std::string name = info.param.first;
        return name.substr(0, name.find('.')) + "_" + name.substr(name.find('.') + 1);
    });

// The author's road: "создать объект", "активный", a strip, a slot, "Создание объекта".
TEST(ActiveObjectFromMainWindow, ChooserOpensTheDialogThatSavesAndCloses) {
    ErrorRecorder errors;
    ScratchFolder folder;
    TApplication app;
    // There is no fixture here, so the state is reset by hand before the main window is made.
    resetActiveObjectState();
    app.CreateForm(Mainform);
    Mainform->show();
    const QImage strip = bmpfiles::positionPicture(100, 10);
    // The strip lies in the working directory; "qwer.txt" goes to the current one.
    folder.write("work/walk.bmp", bmpfiles::encode(strip, Kind::Bits24));
    Mainform->ui->EDirectory->setText(folder.filePath("work"));

    QStringList seen;
    // The callbacks nest as the windows do: the chooser, in it the object dialog, and in that the
    // file and number dialogs. Each one is registered just before the click that opens its window,
    // because that click returns only after the window has closed.
    modal::whenShown([&](QWidget* chooser) {
        seen << chooser->windowTitle();
        modal::whenShown([&](QWidget* window) {
            auto* dialog = qobject_cast<TfmCreateActive*>(window);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog, fmCreateActive);
            seen << dialog->windowTitle();
            modal::whenShown([&](QWidget* fileDialog) {
                auto* edit = fileDialog->findChild<QLineEdit*>("fileNameEdit");
                edit->setText("walk.bmp");  // typed relative to the working directory shown
                QTest::keyClick(edit, Qt::Key_Return);
                // A name that is not found leaves the file dialog open. It is closed here by hand,
                // or the click that opened it would not return and the test would hang instead of
                // failing.
                if (fileDialog->isVisible()) {
                    ADD_FAILURE() << "the file dialog did not open in the working directory";
                    fileDialog->close();
                }
            });
            QTest::mouseClick(dialog->ui->sbLoadImage, Qt::LeftButton);
            modal::whenShown([&](QWidget* numberDialog) {
                auto* edit = numberDialog->findChild<TSpinEdit*>("seNumberCadre");
                edit->clear();
                QTest::keyClicks(edit, "4");
                numberDialog->close();  // the close box counts as "Да"
            });
            // Sent to the panel itself even though an image now lies on top of it, unlike
            // clickSlot, which aims at the topmost child; a click reaching the panel has to ask
            // for a frame too.
            QTest::mouseClick(dialog->ui->Panel6, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(dialog->ui->SpeedButton1, Qt::LeftButton);
            // Noted before the chooser is closed, so it tells what the save itself did to the
            // dialog.
            seen << (dialog->isVisible() ? "still open" : "closed");
            // Ends the outermost modal window, which lets the click in the main window return.
            chooser->close();
        });
        QTest::mouseClick(chooser->findChild<QAbstractButton*>("sbActiveCreate"), Qt::LeftButton);
    });
    QTest::mouseClick(Mainform->ui->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"Выберите тип создаваемого объекта", "Создание активного объекта",
                                 "closed"}));
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")),
              expectedFile(QFile::encodeName(folder.filePath("work/walk.bmp")), {{83, "4"}}));
    EXPECT_EQ(readFile(folder.filePath("work/qwer.txt")), "<missing>");
}

}  // namespace
