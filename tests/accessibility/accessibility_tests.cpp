// What assistive technology reads from the studio's own controls through Qt's accessibility
// interfaces: every draw grid, image and condition icon has a role and a Russian name, and the
// cells of a grid can be read and pressed.
#include <gtest/gtest.h>

#include "activeobject/tfmcreateactive.h"
#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "mapeditor/tfmnewfon.h"
#include "tests/shell/studio.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/desktop/accessibility.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"

#include "ui_tfmcreateactive.h"
#include "ui_tfmnewfon.h"
#include "ui_tfrscripteditor.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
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
        EXPECT_EQ(iface->role(), QAccessible::Table);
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
        {8, "Свободный значок условия"},
        {EventTableSize, "Свободный значок условия"},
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
    EXPECT_EQ(nameOf(cell), QStringLiteral("Столбец 3, строка 4"));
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
    EXPECT_TRUE(cell->state().selected);
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{cell});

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
    TImage* picker = fmCreateActive->ui->imCourse;
    QSignalSpy released(picker, &TImage::MouseUp);
    QAccessibleActionInterface* actions = accessible(picker)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_EQ(released.count(), 1);
    // At the picker's middle, as a click there would be.
    EXPECT_EQ(released.at(0).at(2).toInt(), picker->rect().center().x());
    EXPECT_EQ(released.at(0).at(3).toInt(), picker->rect().center().y());
}

TEST_F(Accessibility, ControlsNobodyNamedAreNamedByTheirKind) {
    TImage image;
    TDrawGrid grid;
    EXPECT_EQ(nameOf(accessible(&image)), QStringLiteral("Изображение"));
    EXPECT_EQ(nameOf(accessible(&grid)), QStringLiteral("Таблица"));
}
