// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads from the studio's own controls through Qt's accessibility
// interfaces: every draw grid, image and condition icon has a role and a Russian name, and the
// cells of a grid can be read and pressed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "events/eventseditorstate.h"
#include "events/tfmcompare1.h"
#include "events/tfmnewevent.h"
#include "events/tfmtimersetup.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/grouptitle.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"

#include "activeobject/activeobjectstate.h"
#include "ui_tfmcreateactive.h"
#include "ui_tfmnewevent.h"
#include "ui_tfmnewfon.h"
#include "ui_tfrscripteditor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool isRussian(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}

// Counts the window's grids and images, each checked for its role and a name of its own (not
// the name of its kind, which only a control nobody named gets).
struct Found {
    int grids = 0;
    int images = 0;
};

Found expectNamedControls(QWidget* window) {
    Found found;
    for (TDrawGrid* grid : window->findChildren<TDrawGrid*>()) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QAccessibleInterface* iface = accessible(grid);
        EXPECT_NE(iface, nullptr);
        if (!iface) continue;
        // A canvas, not a table: a screen reader would read a table's whole row at each move.
        EXPECT_EQ(iface->role(), QAccessible::Canvas);
        EXPECT_NE(iface->tableInterface(), nullptr);
        EXPECT_TRUE(isRussian(nameOf(iface))) << nameOf(iface).toStdString();
        EXPECT_NE(nameOf(iface), QStringLiteral("Таблица"));
        ++found.grids;
    }
    for (TImage* image : window->findChildren<TImage*>()) {
        SCOPED_TRACE(image->objectName().toStdString());
        QAccessibleInterface* iface = accessible(image);
        EXPECT_NE(iface, nullptr);
        if (!iface) continue;
        EXPECT_EQ(iface->role(), QAccessible::Graphic);
        EXPECT_TRUE(isRussian(nameOf(iface))) << nameOf(iface).toStdString();
        EXPECT_NE(nameOf(iface), QStringLiteral("Изображение"));
        ++found.images;
    }
    return found;
}

// What a sighted user reads for a control: its own caption, the label beside it (left or right
// on its row, or just above it; the nearest one), or the caption of a group box it is the only
// control of. Empty for a control that shows no caption (a picture, a grid, an icon).
bool isControl(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const TDrawGrid*>(w) || qobject_cast<const TImage*>(w))
        return true;
    // The sequence slots: bare panels that answer clicks, laid in their group box.
    auto* panel = qobject_cast<const TPanel*>(w);
    return panel && panel->Caption().isEmpty() && qobject_cast<QGroupBox*>(w->parentWidget());
}

QString labelBeside(const QWidget* control) {
    constexpr int kNear = 12;
    const QRect own = control->geometry();
    QString best;
    int bestGap = kNear + 1;
    for (const QLabel* label :
         control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty()) continue;
        const QRect other = label->geometry();
        const bool sameRow = other.top() < own.bottom() && other.bottom() > own.top();
        int gap = kNear + 1;
        if (sameRow && other.left() > own.right())
            gap = other.left() - own.right() - 1;
        else if (sameRow && other.right() < own.left())
            gap = own.left() - other.right() - 1;
        else if (other.bottom() < own.top() && std::abs(other.left() - own.left()) <= 2)
            gap = own.top() - other.bottom() - 1;
        if (gap < bestGap) {
            bestGap = gap;
            best = label->text();
        }
    }
    return best;
}

QString visibleCaption(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !button->text().isEmpty())
        return QString(button->text()).remove(QLatin1Char('&'));
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
        qobject_cast<const QAbstractItemView*>(control)) {
        const QString label = labelBeside(control);
        if (!label.isEmpty()) return label;
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control->parentWidget())) {
        int controls = 0;
        for (const QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls += isControl(w) ? 1 : 0;
        if (controls == 1) return group->title();
    }
    return QString();
}

// For a control without a caption, what tells it apart to the eye: the group it lies in.
QString placeOf(const QWidget* control) {
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    return QString();
}

struct Heard {
    QString name;
    QString caption;  // what the eye reads; for an uncaptioned control, "(its group)"
    QString where;
};

// Walks the window's accessible tree as a screen reader does and checks what it reads for each
// control: its caption where it shows one, a name of its own where it shows none, each group
// box caption once, and no two controls that read alike unless they look alike.
int expectNamedAsTheyRead(QWidget* window) {
    std::vector<Heard> heard;
    QMap<QString, int> groupCaptionsHeard;
    std::vector<QAccessibleInterface*> pending{accessible(window)};
    int groupTitleNodes = 0;
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        for (int i = node->childCount() - 1; i >= 0; --i) pending.push_back(node->child(i));
        QObject* object = node->object();
        auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
        const QString name = nameOf(node);
        if (qobject_cast<GroupTitle*>(widget)) ++groupTitleNodes;
        if (node->role() == QAccessible::Cell) {
            // A cell reads its column and row, which tell it apart within its grid.
            EXPECT_FALSE(name.isEmpty());
            continue;
        }
        if (!widget || widget->window() != window || !isControl(widget)) {
            if (!name.isEmpty()) ++groupCaptionsHeard[name];
            continue;
        }
        const QString caption = visibleCaption(widget);
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_FALSE(name.isEmpty());
        if (!caption.isEmpty()) {
            EXPECT_EQ(name, caption);
        }
        heard.push_back({name,
                         caption.isEmpty() ? QStringLiteral("(%1)").arg(placeOf(widget)) : caption,
                         widget->objectName()});
    }
    EXPECT_EQ(groupTitleNodes, 0) << "a group caption's painter is read as an object of its own";
    // A group caption is heard from its box, and from nothing else but a control it names.
    QMap<QString, int> groupCaptionsShown;
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        ++groupCaptionsShown[group->title()];
    for (auto shown = groupCaptionsShown.cbegin(); shown != groupCaptionsShown.cend(); ++shown)
        EXPECT_EQ(groupCaptionsHeard.value(shown.key()), shown.value())
            << shown.key().toStdString();
    for (std::size_t i = 0; i < heard.size(); ++i)
        for (std::size_t j = i + 1; j < heard.size(); ++j)
            if (heard[i].name == heard[j].name) {
                EXPECT_EQ(heard[i].caption, heard[j].caption)
                    << heard[i].where.toStdString() << " and " << heard[j].where.toStdString()
                    << " both read \"" << heard[i].name.toStdString() << '"';
            }
    return int(heard.size());
}

// Lets posted input arrive.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class Accessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { accessibility::install(); }

    // Opens the active object dialog and loads a strip of three frames through its file dialog.
    TfmCreateActive* activeDialogWithStrip() {
        QImage strip(90, 30, QImage::Format_RGB32);
        strip.fill(Qt::darkCyan);
        const QString path = studio.folder.filePath(QStringLiteral("strip.bmp"));
        EXPECT_TRUE(strip.save(path, "BMP"));
        studio.app->CreateForm(fmCreateActive);
        fmCreateActive->show();
        modal::whenShown([path](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(fmCreateActive->ui->sbLoadImage, Qt::LeftButton);
        return fmCreateActive;
    }

    Studio studio;
};

TEST_F(Accessibility, EveryGridAndImageHasARoleAndARussianName) {
    EXPECT_TRUE(studio.errors.messages().isEmpty())
        << studio.errors.messages().join(" | ").toStdString();
    studio.app->CreateForm(fmNewFon);
    studio.app->CreateForm(fmNewEvent);
    TfmCreateActive* active = activeDialogWithStrip();
    ASSERT_NE(active->SequenceImages[0], nullptr) << "the strip did not load";

    struct Row {
        const char* window;
        QWidget* widget;
        int grids;
        int images;
    };
    const Row rows[] = {
        // The scenario and level frames: the stage table, stage 1, the object list and area.
        {"main window", Mainform, 0, 4},
        // Two palettes and the field; the sheet, two previews, the blank source and the render.
        {"map editor", fmNewFon, 3, 5},
        {"new condition dialog", fmNewEvent, 0, 7},
        // The direction picker, the strip and the six slot pictures made by the load.
        {"active object dialog", active, 0, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        const Found found = expectNamedControls(row.widget);
        EXPECT_EQ(found.grids, row.grids);
        EXPECT_EQ(found.images, row.images);
    }
    EXPECT_EQ(nameOf(accessible(active->ui->imCourse)), QStringLiteral("Направление"));
    EXPECT_EQ(nameOf(accessible(active->SequenceImages[5])), QStringLiteral("Кадр ячейки 6"));
    EXPECT_EQ(nameOf(accessible(fmNewFon->ui->DrawGrid2)), QStringLiteral("Поле карты"));
    EXPECT_EQ(nameOf(accessible(fmNewEvent->categoryImage(7))), QStringLiteral("Условия: таймер"));
}

TEST_F(Accessibility, EveryControlIsHeardByTheCaptionItShows) {
    studio.ui()->EDirectory->setText(studio.folder.path());
    TfmCreateActive* active = activeDialogWithStrip();
    ASSERT_NE(active->SequenceImages[0], nullptr) << "the strip did not load";
    const std::pair<QWidget*, int> windows[] = {
        {Mainform, 30},
        {fmWorkDirectory, 3},
        {fmTimerSetup, 5},
        {fmCompare1, 10},
        {studio.app->CreateForm(fmNewFon), 20},
        {studio.app->CreateForm(FmNewObject), 3},
        {active, 20},
        {studio.app->CreateForm(fmNumberCadre), 2},
        {studio.app->CreateForm(fmNewEvent), 7},
    };
    for (const auto& [window, atLeast] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_GE(expectNamedAsTheyRead(window), atLeast);  // the walk reached the controls
    }
    // Controls whose names the walk takes from a label beside them or from their group.
    EXPECT_EQ(nameOf(accessible(active->ui->seQuanCadre)), QStringLiteral("Количество кадров"));
    EXPECT_EQ(nameOf(accessible(active->ui->GroupBox2)), QStringLiteral("Количество направлений"));
    EXPECT_EQ(nameOf(accessible(active->ui->GroupBox4)), QStringLiteral("Скорость анимации"));
    EXPECT_EQ(nameOf(accessible(active->ui->SpinEdit1)), QStringLiteral("Скорость анимации"));
}

// A screen reader says a control's group on reaching it: the box's caption labels each control
// in the box.
TEST_F(Accessibility, AGroupBoxCaptionLabelsTheControlsInIt) {
    studio.app->CreateForm(fmCreateActive);
    const auto& ui = fmCreateActive->ui;
    const std::pair<QGroupBox*, QWidget*> rows[] = {
        {ui->GroupBox1, ui->cbAnimation},
        {ui->GroupBox1, ui->GroupBox4},
        {ui->GroupBox3, ui->imCourse},
        {ui->GroupBox5, ui->Panel6},
        {ui->GroupBox6, ui->seQuanCadre},
    };
    for (const auto& [box, control] : rows) {
        SCOPED_TRACE(box->title().toStdString() + " / " + control->objectName().toStdString());
        QList<QObject*> labelled;
        for (const auto& [iface, relation] : accessible(box)->relations(QAccessible::Labelled))
            if (relation & QAccessible::Labelled) labelled.append(iface->object());
        EXPECT_TRUE(labelled.contains(control));
    }
}

// The walk itself: a box read by the caption of the group around it, while a label beside it
// says otherwise, and two boxes that read alike but are captioned apart, are both found.
TEST_F(Accessibility, TheWalkHearsAWrongNameAndTwoControlsReadAlike) {
    QWidget window;
    auto* group = new QGroupBox(QStringLiteral("Время"), &window);
    group->setGeometry(0, 0, 300, 100);
    auto* minutes = new QLineEdit(group);
    minutes->setGeometry(8, 32, 33, 21);
    auto* label = new QLabel(QStringLiteral("минут"), group);
    label->setGeometry(48, 40, 30, 13);
    auto* seconds = new QLineEdit(group);
    seconds->setGeometry(88, 32, 33, 21);
    auto* secondsLabel = new QLabel(QStringLiteral("секунд"), group);
    secondsLabel->setGeometry(128, 40, 35, 13);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        expectNamedAsTheyRead(&window);
    }
    // Each box is read "Время" where "минут" and "секунд" are shown, and the two read alike.
    EXPECT_EQ(failures.size(), 3);
    label->setBuddy(minutes);
    secondsLabel->setBuddy(seconds);
    EXPECT_EQ(expectNamedAsTheyRead(&window), 2);
}

TEST_F(Accessibility, EventStripButtonsAreNamedByTheirCategory) {
    const auto& buttons = eventsEditorState().EventButtons;
    const std::pair<int, const char*> rows[] = {
        {1, "Условия: общие"},
        {2, "Условия: разделитель"},
        {3, "Условия: уровень"},
        {4, "Условия: объекты"},
        {5, "Условия: клавиатура"},
        {6, "Условия: игрок"},
        {7, "Условия: таймер"},
        // The spare icons all look alike; their place among the spares tells them apart.
        {8, "Свободный значок условия 1"},
        {EventTableSize, "Свободный значок условия 13"},
    };
    for (const auto& [index, name] : rows) {
        SCOPED_TRACE(index);
        ASSERT_NE(buttons[index], nullptr);
        QAccessibleInterface* iface = accessible(buttons[index].data());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(nameOf(iface), QString::fromUtf8(name));
    }
}

TEST_F(Accessibility, GridCellsAreReadAndPressedThroughTheTable) {
    TfmNewFon* window = studio.app->CreateForm(fmNewFon);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TDrawGrid* palette = window->ui->DrawGrid1;
    QAccessibleInterface* iface = accessible(palette);
    ASSERT_NE(iface, nullptr);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->rowCount(), 15);
    EXPECT_EQ(iface->childCount(), 75);

    // Row 4, column 3 (from 1): index 3 * 5 + 2 in reading order.
    QAccessibleInterface* cell = table->cellAt(3, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    // The palette holds no fragment yet: the cell says so, and where it is.
    EXPECT_EQ(nameOf(cell), QStringLiteral("пусто, столбец 3, строка 4"));
    EXPECT_EQ(cell->parent(), iface);
    EXPECT_EQ(iface->child(17), cell);
    EXPECT_EQ(iface->indexOfChild(cell), 17);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 3);
    EXPECT_EQ(place->columnIndex(), 2);

    const TRect inGrid = palette->CellRect(2, 3);
    const QRect onScreen(palette->mapToGlobal(QPoint(inGrid.Left, inGrid.Top)),
                         QSize(int(inGrid.width()), int(inGrid.height())));
    EXPECT_EQ(cell->rect(), onScreen);
    EXPECT_EQ(iface->childAt(onScreen.center().x(), onScreen.center().y()), cell);

    EXPECT_FALSE(cell->state().selected);
    QSignalSpy selected(palette, &TDrawGrid::SelectCell);
    ASSERT_NE(cell->actionInterface(), nullptr);
    EXPECT_TRUE(
        cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0), (QVariantList{2, 3}));
    // The pressed cell is now the keyboard cell, which is no choice: nothing is told selected.
    EXPECT_EQ(QPoint(palette->Col(), palette->Row()), QPoint(2, 3));
    EXPECT_FALSE(cell->state().selected);
    EXPECT_FALSE(cell->state().selectable);
    EXPECT_TRUE(table->selectedCells().isEmpty());
    EXPECT_EQ(table->selectedCellCount(), 0);

    // Fewer columns: the cell is gone, and the table no longer offers it.
    palette->setColCount(2);
    EXPECT_FALSE(cell->isValid());
    EXPECT_EQ(table->cellAt(3, 2), nullptr);
    EXPECT_EQ(iface->childCount(), 30);
}

TEST_F(Accessibility, ImagesGiveTheirPictureAndArePressedLikeAClick) {
    TImage* stage = studio.ui()->FrScriptEditor1->ui->imekran1;
    QAccessibleImageInterface* picture = accessible(stage)->imageInterface();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->imageSize(), QImage(QStringLiteral("images/object1.bmp")).size());
    EXPECT_EQ(picture->imagePosition(), stage->mapToGlobal(QPoint(0, 0)));

    studio.app->CreateForm(fmCreateActive);
    fmCreateActive->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fmCreateActive));
    // A condition category is pressed at its middle, as a click there would be.
    studio.app->CreateForm(fmNewEvent);
    fmNewEvent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fmNewEvent));
    TImage* category = fmNewEvent->ui->imEvent3;
    QSignalSpy released(category, &TImage::MouseUp);
    QAccessibleActionInterface* actions = accessible(category)->actionInterface();
    ASSERT_NE(actions, nullptr);
    modal::whenPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    actions->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(2).toInt(), category->rect().center().x());
    EXPECT_EQ(released.at(0).at(3).toInt(), category->rect().center().y());
}

// A click in the picker's middle chooses nothing, so it offers no such press: each direction
// is an action of its own, bound to its arrow key, and the direction is its value.
TEST_F(Accessibility, DirectionPickerOffersEachDirectionAndSaysTheChosenOne) {
    studio.app->CreateForm(fmCreateActive);
    fmCreateActive->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fmCreateActive));
    TImage* picker = fmCreateActive->ui->imCourse;
    QAccessibleInterface* iface = accessible(picker);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QStringList directions{"вправо", "вверх", "влево", "вниз"};
    for (const QString& direction : directions)
        EXPECT_TRUE(actions->actionNames().contains(direction)) << direction.toStdString();
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(actions->keyBindingsForAction("вверх"), QStringList{"Up"});
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Направление"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("вправо"));

    const QImage before = picker->picture();
    actions->doAction("влево");
    settle();
    EXPECT_EQ(activeObjectState().CurrentDirection, 3);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("влево"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("влево"));
    EXPECT_NE(picker->picture(), before);  // the arrow is redrawn
}

TEST_F(Accessibility, ControlsNobodyNamedAreNamedByTheirKind) {
    TImage image;
    TDrawGrid grid;
    EXPECT_EQ(nameOf(accessible(&image)), QStringLiteral("Изображение"));
    EXPECT_EQ(nameOf(accessible(&grid)), QStringLiteral("Таблица"));
}
