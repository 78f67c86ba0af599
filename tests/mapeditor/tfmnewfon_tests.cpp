// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The map editor window as the author uses it: real clicks on the real window, the tile sheet
// loaded through the real file dialog, pictures and files compared pixel by pixel.
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tfmnewfon.h"
#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "ui_tfmnewfon.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QtEndian>

namespace {

// Pixel comparisons here use the whole QRgb value, alpha included, so the colour constants carry
// an opaque 0xff in the top byte, as pixel() reports for an RGB32 image.
constexpr QRgb kWhitePixel = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;
// The ground colour the tests expect in a rendered map wherever no fragment was placed.
constexpr QRgb kPink = 0xfffff5ffu;

// Sheet pixels tell their place: red from x, green from y, blue from the fragment row.
QRgb sheetPixel(int x, int y) {
    // Red repeats after 128 columns and green wraps from row 86 on (86 * 3 = 258, giving 2). qRgb
    // keeps only the low byte, so the blue term may pass 255 on tall sheets. Pixel (280, 60)
    // becomes red 560 % 256 = 48, green 180, blue 150.
    return qRgb(x * 2 % 256, y * 3 % 256, 100 + (y / 32) * 50);
}

// The sheet is RGB32, the same format the BMP reader builds, so equal colours compare equal
// without any alpha difference.
QImage makeSheet(int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.setPixel(x, y, sheetPixel(x, y));
    return sheet;
}

// Reads a 24-bit BMP without Qt's reader, so a writer fault cannot hide behind its own reader.
QImage readBmpIndependently(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = file.readAll();
    // These readers do no bounds check of their own. They may be called only behind the size test
    // below, whose first condition stops the evaluation for a file shorter than the 54 header
    // bytes.
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    auto s32 = [&](int at) { return qFromLittleEndian<qint32>(b.constData() + at); };
    // Accepts only an uncompressed 24-bit file: bytes 28 and 30 hold the bit depth and the
    // compression of the BMP header. Anything else gives a null image, which difference() then
    // reports as a 0x0 size.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u16(28) != 24 || u32(30) != 0) return {};
    // The height is read as signed because BMP uses its sign for the row order: positive means the
    // bottom row is stored first, negative the top row.
    const int width = s32(18), height = s32(22);
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    // BMP rows are padded to a multiple of four bytes. A width of 177 takes 531 bytes, and (531 +
    // 3) / 4 * 4 gives 532.
    const int stride = (width * 3 + 3) / 4 * 4;
    const int offset = int(u32(10));
    // A file cut off inside its pixels is refused before the loop reads past the buffer. The sum
    // is done in 64 bits so that a large row count cannot overflow it.
    if (b.size() < qint64(offset) + qint64(stride) * rows) return {};
    QImage image(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        // For a bottom-up file picture row 0 is the last stored row: with 64 rows, y = 0 reads
        // stored row 63.
        const char* line = b.constData() + offset + stride * (bottomUp ? rows - 1 - y : y);
        // Each stored pixel is blue, green, red, hence the reversed indices. The casts to quint8
        // stop bytes above 127 from becoming negative.
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb(quint8(line[3 * x + 2]), quint8(line[3 * x + 1]), quint8(line[3 * x])));
    }
    return image;
}

// Lists the first few differing pixels, or nothing when the pictures match.
std::string difference(const QImage& actual, const QImage& expected) {
    // Sizes are compared first because the loop below runs over the expected size and would read
    // outside a smaller actual picture. Two null images count as equal.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               " instead of " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height());
    std::string out;
    // The counter moves only on a differing pixel, since && skips it otherwise, so the text lists
    // at most five places however many pixels differ.
    int shown = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && shown++ < 5)
                out.append("(")
                    .append(std::to_string(x))
                    .append(",")
                    .append(std::to_string(y))
                    .append(") ");
    return out;
}

// Right and Bottom lie just outside the rectangle, so the plain differences are the width and
// height. The result is RGB32 so that regions from pictures of different formats can be compared.
QImage region(const QImage& image, const TRect& r) {
    return image.copy(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)
        .convertToFormat(QImage::Format_RGB32);
}

// GoogleTest builds a new fixture for each test, so every test starts with an own scratch folder,
// application and open window. The helpers act on the widgets of that first window, and what they
// cause is read from the widgets, the module state, the recorded errors and the files on disk.
class MapEditorWindow : public ::testing::Test {
protected:
    MapEditorWindow() {
        // The editor state belongs to the module and outlives a window, so without this reset a
        // sheet, split or selection from an earlier test in the same process would show up here.
        resetMapEditorState();
        form = app.CreateForm(fmNewFon);
        form->show();
        // Showing is asynchronous, and the clicks need a window that is on screen. This is an
        // EXPECT because GoogleTest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Follows `form`, the window made by the constructor. Tests that create another window must go
    // through that window's own `ui`.
    Ui::TfmNewFon& ui() { return *form->ui; }

    // Creates missing folders on the way, so a name such as "first/tiles.png" works. PNG is
    // lossless, so the pixels loaded later can be compared exactly with the image passed in.
    QString writeSheet(const QString& name, const QImage& sheet) {
        const QString path = scratch.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(sheet.save(path, "PNG"));
        return path;
    }

    // "загрузить", then the path typed into the file dialog and Enter.
    void load(const QString& path) {
        // The handler must be registered before the click: the dialog runs inside the handling of
        // the click, and the line after the click is reached only once the dialog has closed.
        modal::whenShown([this, path](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            // Noted before the path is entered, so this is the folder the program chose to open in
            // and not the folder of the sheet.
            dialogFolder = dialog->directory().absolutePath();
            dialogFilters = dialog->nameFilters();
            // "fileNameEdit" is the object name inside Qt's own file dialog, so this depends on
            // the dialog not being the native one of the platform.
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    }

    // Selecting everything first makes the typed digits replace the old value. Otherwise typing 4
    // into a box holding 5 would add a digit to it. A negative value is typed with its minus sign.
    void setSpin(QLineEdit* box, int value) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
    }

    // Cuts the loaded sheet into columns times rows fragments, numbered from 1 along each sheet
    // row. split(4, 2) on a 128 x 64 sheet gives eight fragments of 32 x 32, with number 5 at (0,
    // 32).
    void split(int columns, int rows) {
        setSpin(ui().SpinEdit1, columns);
        setSpin(ui().SpinEdit2, rows);
        QTest::mouseClick(ui().BitBtn1, Qt::LeftButton);
    }

    // Clicks the tab instead of setting the index, so the page changes the way it does for a user.
    // The ASSERT leaves only this helper; the calling test goes on.
    void showPage(int index) {
        QTabBar* bar = ui().PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(ui().PageControl1->currentIndex(), index);
    }

    // Clicks one pixel inside the top left corner, which works for cells of any size above that.
    // An empty rectangle offers no point to click, so the helper stops there and names the cell.
    void clickCell(TDrawGrid* grid, int col, int row) {
        const TRect r = grid->CellRect(col, row);
        ASSERT_FALSE(r.isEmpty()) << col << "," << row;
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(r.Left + 1, r.Top + 1));
    }

    // The boxes sit on the second page, so callers switch to it first. The wanted size is cut down
    // to whole fragment steps: 100 x 70 with steps of 32 gives 3 x 2 cells and a 96 x 64 picture.
    void determine(int wantedWidth, int wantedHeight) {
        setSpin(ui().SpinEdit3, wantedWidth);
        setSpin(ui().SpinEdit4, wantedHeight);
        QTest::mouseClick(ui().BitBtn3, Qt::LeftButton);
    }

    // A file that cannot be opened reads as empty, so two missing files would compare equal. Tests
    // that rely on a before and after comparison can assert first that the bytes are not empty.
    QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared first, so it is destroyed last, after the application and the recorder. The export
    // uses a bare file name and is looked for here, so this has to be the current folder while a
    // test runs.
    ScratchFolder scratch;
    // Messages add up over a test until clear() is called, so a size of 1 means one error since
    // the start or the last clear().
    ErrorRecorder errors;
    TApplication app;
    TfmNewFon* form = nullptr;
    // Both dialog fields hold what the most recent load() saw and are empty until then.
    QString dialogFolder;
    QStringList dialogFilters;
};

TEST_F(MapEditorWindow, OpensOverTheWholeScreenWithItsPages) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Harvelt - Редактор карт"));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    // The expected sizes assume a screen of 800 x 800: the pages get 800 x 754 and the field grid
    // 690 x 720.
    EXPECT_EQ(ui().PageControl1->geometry(), QRect(0, 0, 800, 800 - 21 - 25));
    EXPECT_EQ(ui().DrawGrid2->geometry(), QRect(110, 0, 800 - 110, 800 - 80));
    ASSERT_EQ(ui().PageControl1->count(), 3);
    EXPECT_EQ(ui().PageControl1->tabText(0), QStringLiteral("загрузка"));
    EXPECT_EQ(ui().PageControl1->tabText(1), QStringLiteral("составление"));
    EXPECT_EQ(ui().PageControl1->tabText(2), QStringLiteral("генератор"));
    EXPECT_EQ(ui().PageControl1->currentWidget(), ui().TabSheet1);
    EXPECT_EQ(ui().Image1->geometry(), QRect(112, 0, 561, 481));
    EXPECT_EQ(ui().DrawGrid1->geometry(), QRect(8, 16, 89, 249));
    EXPECT_EQ(ui().Image3->geometry(), QRect(424, 56, 177, 153));
    EXPECT_EQ(ui().SpinEdit1->Value(), 5);
    EXPECT_EQ(ui().SpinEdit1->MinValue(), 1);
    EXPECT_EQ(ui().SpinEdit1->MaxValue(), 20);
    EXPECT_EQ(ui().SpinEdit3->Value(), 0);
    // Without bounds the box accepts a negative size, which NegativeSizeGivesAnEmptyPicture types
    // in.
    EXPECT_FALSE(ui().SpinEdit3->isBounded());
    // Five columns of fifteen rows make the 75 cells a palette can show. The field grid stays at
    // one column until a size is determined.
    EXPECT_EQ(ui().DrawGrid1->ColCount(), 5);
    EXPECT_EQ(ui().DrawGrid1->RowCount(), 15);
    EXPECT_EQ(ui().DrawGrid2->ColCount(), 1);
    EXPECT_EQ(ui().DrawGrid2->DefaultColWidth(), 10);
    EXPECT_EQ(ui().Edit1->text(), QStringLiteral("Etap0"));
    EXPECT_TRUE(ui().Edit1->isReadOnly());
    EXPECT_EQ(ui().BitBtn6->text(), QStringLiteral("сгенерировать код"));
    EXPECT_TRUE(errors.messages().isEmpty());
}

TEST_F(MapEditorWindow, ShownModallyItFillsTheScreenUntilClosed) {
    // The fixture's window is closed first so that the one shown modally is the only one open.
    form->close();
    TfmNewFon* opened = app.CreateForm(fmNewFon);
    QRect shownAt;
    bool palettePassRan = false;
    // ShowModal() returns only after the window has closed, so everything about the visible window
    // has to be gathered in this handler, and the handler itself must close it.
    modal::whenShown([&](QWidget* window) {
        // The window system maximizes the window once it is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        shownAt = window->frameGeometry();
        palettePassRan = opened->ui->Image1->hasPicture();  // the first showing used its canvas
        window->close();
    });
    opened->ShowModal();
    EXPECT_EQ(shownAt.topLeft(), QPoint(0, 0));
    EXPECT_EQ(shownAt.width(), 800);
    EXPECT_TRUE(palettePassRan);
    EXPECT_FALSE(opened->isVisible());
    // The global pointer follows the newest window created through it, not the one from the
    // constructor.
    EXPECT_EQ(fmNewFon, opened);
}

// A load has to reach three places: the BMP copy in the sheet's folder, the picture on the page
// and the sheet in the module state. Each is compared separately.
TEST_F(MapEditorWindow, LoadWritesTheCopyNextToTheSheetAndShowsIt) {
    const QString path = writeSheet("sheets/tiles.png", makeSheet(128, 64));
    load(path);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    // The dialog opens in images/ under the current folder, wherever the sheet itself lies.
    EXPECT_EQ(dialogFolder, QDir(scratch.filePath("images")).absolutePath());
    EXPECT_EQ(dialogFilters, QStringList{"Portable Network Graphics (*.png)"});
    const QImage copy = readBmpIndependently(scratch.filePath("sheets/qwer.bmp"));
    EXPECT_EQ(difference(copy, makeSheet(128, 64)), "");
    EXPECT_EQ(difference(ui().Image1->picture(), makeSheet(128, 64)), "");
    EXPECT_EQ(mapEditorState().TileSheet.Width(), 128);
    EXPECT_EQ(mapEditorState().TileSheet.Height(), 64);
    EXPECT_EQ(mapEditorState().fragments.FragmentCount(), 0);  // the load does not split
}

TEST_F(MapEditorWindow, EachLoadWritesItsCopyIntoItsOwnFolder) {
    load(writeSheet("first/tiles.png", makeSheet(128, 64)));
    const QByteArray first = fileBytes(scratch.filePath("first/qwer.bmp"));
    load(writeSheet("second/tiles.png", makeSheet(64, 32)));
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    EXPECT_EQ(fileBytes(scratch.filePath("first/qwer.bmp")), first);
    EXPECT_EQ(
        difference(readBmpIndependently(scratch.filePath("second/qwer.bmp")), makeSheet(64, 32)),
        "");
    EXPECT_EQ(mapEditorState().TileSheet.Width(), 64);
    // The copy goes beside the sheet and not into the current folder, where a bare file name would
    // put it.
    EXPECT_FALSE(QFile::exists(scratch.filePath("qwer.bmp")));

    // A later sheet from the first folder replaces the copy there.
    load(writeSheet("first/smaller.png", makeSheet(32, 16)));
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    EXPECT_EQ(
        difference(readBmpIndependently(scratch.filePath("first/qwer.bmp")), makeSheet(32, 16)),
        "");
}

TEST_F(MapEditorWindow, PalettesShowTheFirstSeventyFiveFragments) {
    load(writeSheet("tiles.png", makeSheet(400, 400)));
    split(20, 20);
    // 400 / 20 gives fragments of 20 x 20.
    EXPECT_EQ(mapEditorState().fragments.FragmentCount(), 400);
    // The palette is numbered down its columns of 15, unlike the sheet: cell (4, 14) is 4 * 15 +
    // 14 + 1 = 75.
    EXPECT_EQ(mapEditorState().maps.PaletteMap(4, 14), 75);
    // The map goes on past the five columns the grid shows, so later fragments have an entry
    // without a visible cell.
    EXPECT_EQ(mapEditorState().maps.PaletteMap(5, 0), 76);
    const QImage sheet = makeSheet(400, 400);
    const TRect last = ui().DrawGrid1->CellRect(4, 14);
    // Fragment 75 is the 15th of the 4th sheet row: (280, 60) to (300, 80).
    EXPECT_EQ(ui().DrawGrid1->picture().pixel(last.Left, last.Top), sheet.pixel(280, 60));
    clickCell(ui().DrawGrid1, 4, 14);
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 75);
}

// Fragment 0 stands for no fragment, both as the selection and in a field cell. With nothing
// split, a palette click selects 0, and the field click after it leaves the cell at 0.
TEST_F(MapEditorWindow, PickingAnEmptyPaletteCellPlacesNothing) {
    clickCell(ui().DrawGrid1, 0, 0);
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 0);
    showPage(1);
    clickCell(ui().DrawGrid2, 0, 0);
    EXPECT_EQ(mapEditorState().maps.FieldMap(0, 0), 0);
    EXPECT_TRUE(errors.messages().isEmpty());
}

// Goes through the whole work of an author: load, split, pick, size the map, place, remove and
// export. The steps build on each other, so the picture expected at the end depends on every click
// before it.
TEST_F(MapEditorWindow, ComposeAndRenderPixelByPixel) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    const Fragments& fragments = mapEditorState().fragments;
    ASSERT_EQ(fragments.FragmentCount(), 8);
    // The field cells take the fragment size, 128 / 4 and 64 / 2, so fragments appear there
    // unscaled.
    EXPECT_EQ(ui().DrawGrid2->DefaultColWidth(), 32);
    EXPECT_EQ(ui().DrawGrid2->DefaultRowHeight(), 32);

    // The palette fills down the first column; each cell shows its fragment shrunk to 15 x 15.
    const QImage sheet = makeSheet(128, 64);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(mapEditorState().maps.PaletteMap(0, k - 1), k);
        const TRect cell = ui().DrawGrid1->CellRect(0, k - 1);
        const TRect from = fragments.FragmentRects(k);
        // Shrinking picks single source pixels without blending: palette pixel 7 comes from 7 * 32
        // / 15 = 14 within the fragment.
        EXPECT_EQ(ui().DrawGrid1->picture().pixel(cell.Left + 7, cell.Top + 7),
                  sheet.pixel(from.Left + 7 * 32 / 15, from.Top + 7 * 32 / 15))
            << k;
    }

    clickCell(ui().DrawGrid1, 0, 4);
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 5);
    // Both previews stretch fragment 5, which starts at (0, 32), over 49 pixels. Preview pixel 24
    // shows source pixel 24 * 32 / 49 = 15, and pixel 48 shows 31.
    for (TImage* preview : {ui().Image2, ui().Image4})
        for (int p : {0, 24, 48})
            EXPECT_EQ(preview->picture().pixel(p, p), sheet.pixel(p * 32 / 49, 32 + p * 32 / 49))
                << p;

    showPage(1);
    determine(100, 70);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    EXPECT_EQ(ui().Label6->text(), QStringLiteral("651x682"));
    EXPECT_EQ(ui().Label8->text(), QStringLiteral("96x64"));
    EXPECT_EQ(ui().DrawGrid2->ColCount(), 3);
    EXPECT_EQ(ui().DrawGrid2->RowCount(), 2);
    EXPECT_EQ(ui().Image3->size(), QSize(96, 64));

    clickCell(ui().DrawGrid2, 0, 0);
    // The second palette sits on the same page as the field, so the fragment can be changed
    // without going back to the first page.
    clickCell(ui().DrawGrid3, 0, 1);
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 2);
    clickCell(ui().DrawGrid2, 2, 1);
    EXPECT_EQ(mapEditorState().maps.FieldMap(0, 0), 5);
    EXPECT_EQ(mapEditorState().maps.FieldMap(2, 1), 2);
    const TRect cell21 = ui().DrawGrid2->CellRect(2, 1);
    // Compares the whole cell, which also shows that the fragment is drawn at full size and fills
    // its cell.
    EXPECT_EQ(difference(region(ui().DrawGrid2->picture(), cell21),
                         region(sheet, fragments.FragmentRects(2))),
              "");

    // Selecting an occupied cell empties it and paints it white; once more places again.
    clickCell(ui().DrawGrid2, 1, 1);
    // The first click put fragment 2 here and this one takes it out, so the cell must not appear
    // in the export below.
    clickCell(ui().DrawGrid2, 1, 1);
    EXPECT_EQ(mapEditorState().maps.FieldMap(1, 1), 0);
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(ui().DrawGrid2->CellRect(1, 1).Left + 5, 40), kWhitePixel);

    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();

    QImage expected(96, 64, QImage::Format_RGB32);
    // Built in the order the result implies: ground, then a black line along the top and left
    // edges, then the fragments over both. The lines therefore stay visible only where no fragment
    // covers them, here from pixel 32 on.
    expected.fill(kPink);
    for (int x = 0; x < 96; ++x) expected.setPixel(x, 0, kBlack);
    for (int y = 0; y < 64; ++y) expected.setPixel(0, y, kBlack);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            expected.setPixel(x, y, sheet.pixel(x, 32 + y));            // fragment 5
            expected.setPixel(64 + x, 32 + y, sheet.pixel(32 + x, y));  // fragment 2
        }
    EXPECT_EQ(difference(ui().Image3->picture(), expected), "");
    // The exported file must hold the same pixels as the picture on the page.
    EXPECT_EQ(difference(readBmpIndependently(scratch.filePath("1234567890.bmp")), expected), "");
}

TEST_F(MapEditorWindow, CellsRenderAFragmentApartInAPictureSizedInSteps) {
    // 108 pixels in 8 columns: fragments 14 wide, steps 13.
    load(writeSheet("tiles.png", makeSheet(108, 108)));
    split(8, 8);
    ASSERT_EQ(mapEditorState().fragments.FragmentWidth(), 14);
    clickCell(ui().DrawGrid1, 0, 0);
    showPage(1);
    // With steps of 13 this is exactly 3 x 1 cells, so nothing is cut off the wanted size.
    determine(39, 13);
    EXPECT_EQ(ui().Label8->text(), QStringLiteral("39x13"));
    ASSERT_EQ(ui().DrawGrid2->ColCount(), 3);
    for (int col = 0; col < 3; ++col) clickCell(ui().DrawGrid2, col, 0);
    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    const QImage sheet = makeSheet(108, 108);
    QImage expected(39, 13, QImage::Format_RGB32);
    // The cells are drawn 14 pixels apart, at 0, 14 and 28, while the picture is only 3 * 13 = 39
    // wide. The last cell therefore shows 11 of its 14 columns, and the bottom fragment row is cut
    // off too. x % 14 gives the column within the fragment.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 39; ++x) expected.setPixel(x, y, sheet.pixel(x % 14, y));
    EXPECT_EQ(difference(ui().Image3->picture(), expected), "");
}

TEST_F(MapEditorWindow, RemovalAndClear) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    clickCell(ui().DrawGrid1, 0, 2);
    showPage(1);
    determine(100, 70);
    // Leaving the page and coming back redraws it while the field is still empty; placing has to
    // work after that as well.
    showPage(0);
    showPage(1);
    clickCell(ui().DrawGrid2, 0, 0);
    clickCell(ui().DrawGrid2, 2, 1);
    EXPECT_EQ(mapEditorState().maps.FieldMap(2, 1), 3);
    const TRect cell00 = ui().DrawGrid2->CellRect(0, 0);
    // Fragment 3 starts at (64, 0) on the sheet.
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(cell00.Left + 3, cell00.Top + 3),
              makeSheet(128, 64).pixel(64 + 3, 3));

    // The button has to clear both the map and the drawing, so each is checked for both cells.
    QTest::mouseClick(ui().BitBtn2, Qt::LeftButton);
    EXPECT_EQ(mapEditorState().maps.FieldMap(0, 0), 0);
    EXPECT_EQ(mapEditorState().maps.FieldMap(2, 1), 0);
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(cell00.Left + 3, cell00.Top + 3), kWhitePixel);
    const TRect cell21 = ui().DrawGrid2->CellRect(2, 1);
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(cell21.Left + 3, cell21.Top + 3), kWhitePixel);
}

TEST_F(MapEditorWindow, FragmentFromOneHundredRendersButShowsBlankAfterAPageSwitch) {
    load(writeSheet("tiles.png", makeSheet(300, 200)));
    split(15, 10);
    ASSERT_EQ(mapEditorState().fragments.FragmentCount(), 150);
    showPage(1);
    determine(60, 20);  // steps of 20: three cells across, one down
    ASSERT_EQ(ui().DrawGrid2->ColCount(), 3);
    // Fragment 150 sits beyond the palettes' five columns, so it is placed through the maps.
    const TileMaps::Cell cell150 = TileMaps::paletteCell(150);
    mapEditorState().maps.pick(cell150.col, cell150.row);
    clickCell(ui().DrawGrid2, 1, 0);
    ASSERT_EQ(mapEditorState().maps.FieldMap(1, 0), 150);
    const QImage sheet = makeSheet(300, 200);
    const TRect field10 = ui().DrawGrid2->CellRect(1, 0);
    // On the sheet, 15 fragments to a row, fragment 150 starts at (14 * 20, 9 * 20) = (280, 180),
    // so the pixel at offset (2, 2) is (282, 182).
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(field10.Left + 2, 2), sheet.pixel(282, 182));

    showPage(0);
    showPage(1);
    // The redraw on returning to the page leaves this cell white although the map still holds 150,
    // as the export below shows.
    EXPECT_EQ(ui().DrawGrid2->picture().pixel(field10.Left + 2, 2), kWhitePixel);

    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    const QImage saved = readBmpIndependently(scratch.filePath("1234567890.bmp"));
    ASSERT_EQ(saved.size(), QSize(60, 20));
    // Cell (1, 0) starts at x = 20, so x = 22 is the same spot of the fragment as above. The next
    // check, at x = 45, falls into the empty third cell.
    EXPECT_EQ(saved.pixel(22, 2), sheet.pixel(282, 182));
    EXPECT_EQ(saved.pixel(45, 5), kPink);
}

TEST_F(MapEditorWindow, SecondPaletteShowsOnlyWhatItsOwnPageDrew) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    // Back on "загрузка" the page pass also draws into the second palette, whose page has
    // never been on screen.
    showPage(2);
    // Pages 2 and 0 are visited without passing page 1, so the second palette is drawn into before
    // it has been visible.
    showPage(0);
    split(2, 1);
    ASSERT_EQ(mapEditorState().fragments.FragmentCount(), 2);
    showPage(1);
    const QImage sheet = makeSheet(128, 64);
    const TRect second = ui().DrawGrid3->CellRect(0, 1);
    // The second split gives fragments of 64 x 64, and fragment 2 starts at x = 64. Offset 7 * 64
    // / 15 is 29, so the pixel comes from (93, 29).
    EXPECT_EQ(ui().DrawGrid3->picture().pixel(second.Left + 7, second.Top + 7),
              sheet.pixel(64 + 7 * 64 / 15, 7 * 64 / 15));
    // Fragment 3 of the earlier split is no longer drawn: the page came up blank.
    const TRect third = ui().DrawGrid3->CellRect(0, 2);
    EXPECT_EQ(ui().DrawGrid3->picture().pixel(third.Left + 7, third.Top + 7), kWhitePixel);
    // Splitting into fewer fragments leaves the older map entries standing: 3 is still here though
    // only two fragments exist. A map entry alone does not prove that its fragment exists.
    EXPECT_EQ(mapEditorState().maps.PaletteMap(0, 2), 3);
}

TEST_F(MapEditorWindow, NewWindowKeepsTheModuleStateButNotThePictures) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    clickCell(ui().DrawGrid1, 0, 1);
    form->close();

    TfmNewFon* second = app.CreateForm(fmNewFon);
    // Closing hides the first window without destroying it, so the new one is a separate object
    // with pictures of its own.
    ASSERT_NE(second, form);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_EQ(mapEditorState().fragments.FragmentCount(), 8);
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 2);
    EXPECT_EQ(mapEditorState().TileSheet.Width(), 128);
    EXPECT_EQ(second->ui->DrawGrid2->ColCount(), 1);
    // The palette pass ran on the first showing, out of the new window's blank sheet picture.
    EXPECT_EQ(second->ui->Image1->picture().size(), QSize(561, 481));
    // Fragment 1 would be drawn here. The cell is white because the palette is drawn from the
    // window's sheet picture and not from the sheet in the state.
    EXPECT_EQ(second->ui->DrawGrid1->picture().pixel(7, 7), kWhitePixel);
}

// With no sheet the width is 0, and 0 / 2 still splits without an error, into four fragments of no
// size. The failure comes only when a wanted size is divided by that width.
TEST_F(MapEditorWindow, SplitAndDetermineBeforeAnySheet) {
    split(2, 2);
    EXPECT_TRUE(errors.messages().isEmpty());
    EXPECT_EQ(mapEditorState().fragments.FragmentCount(), 4);
    EXPECT_EQ(mapEditorState().fragments.FragmentWidth(), 0);
    EXPECT_TRUE(mapEditorState().fragments.FragmentRects(1).isEmpty());
    showPage(1);
    determine(100, 100);
    ASSERT_EQ(errors.messages().size(), 1);
    // The text means "division by zero". It is raised before the label or the grid changes, as the
    // next two checks show.
    EXPECT_EQ(errors.messages().first(), QStringLiteral("Деление на ноль"));
    EXPECT_EQ(ui().Label6->text(), QString());
    EXPECT_EQ(ui().DrawGrid2->ColCount(), 1);
}

TEST_F(MapEditorWindow, NegativeSizeGivesAnEmptyPicture) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    showPage(1);
    determine(-40, 40);
    // The division truncates towards zero: -40 / 32 is -1, giving -32. Rounding down would give -2
    // and -64.
    EXPECT_EQ(ui().Label8->text(), QStringLiteral("-32x32"));
    EXPECT_EQ(ui().DrawGrid2->ColCount(), 1);
    // The label keeps the negative width, but a widget cannot be narrower than 0, so rendering
    // works on an empty picture and still reports no error.
    EXPECT_EQ(ui().Image3->size(), QSize(0, 32));
    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    EXPECT_EQ(form->renderPicture()->Width(), 0);
}

TEST_F(MapEditorWindow, RenderPictureKeepsItsFirstSizeAndASecondExportReplacesTheFile) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    showPage(2);
    // This first export comes before any size is determined, so the render picture is created at
    // the control's design size of 177 x 153 and keeps it.
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    const QByteArray first = fileBytes(scratch.filePath("1234567890.bmp"));
    ASSERT_FALSE(first.isEmpty());

    clickCell(ui().DrawGrid1, 0, 4);  // fragment 5
    showPage(1);
    determine(100, 70);
    clickCell(ui().DrawGrid2, 0, 0);
    ASSERT_EQ(ui().Image3->size(), QSize(96, 64));
    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    // The control took the real size; the picture made at the first render did not.
    EXPECT_EQ(ui().Image3->size(), QSize(96, 64));
    EXPECT_EQ(ui().Image3->picture().size(), QSize(177, 153));
    const QImage saved = readBmpIndependently(scratch.filePath("1234567890.bmp"));
    ASSERT_EQ(saved.size(), QSize(177, 153));
    EXPECT_NE(fileBytes(scratch.filePath("1234567890.bmp")), first);
    const QImage sheet = makeSheet(128, 64);
    // Fragment 5 starts at (0, 32) on the sheet and lies in the first cell, so (5, 5) shows (5,
    // 37). Pixel 40 is past its 32 columns and shows the ground.
    EXPECT_EQ(saved.pixel(5, 5), sheet.pixel(5, 32 + 5));
    EXPECT_EQ(saved.pixel(31, 31), sheet.pixel(31, 32 + 31));
    EXPECT_EQ(saved.pixel(40, 5), kPink);
}

TEST_F(MapEditorWindow, PickingAnEmptyCellKeepsThePreviews) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    clickCell(ui().DrawGrid1, 0, 4);  // fragment 5
    // The copy keeps these pixels even if the control is painted on later, so the comparison at
    // the end is a real one.
    const QImage preview = ui().Image2->picture();
    ASSERT_EQ(preview.pixel(10, 10), makeSheet(128, 64).pixel(10 * 32 / 49, 32 + 10 * 32 / 49));
    // Cell (1, 0) is entry 15 + 1 = 16. The click resets the selection to 0 but leaves the last
    // drawn fragment in both previews.
    clickCell(ui().DrawGrid1, 1, 0);  // beyond the eight fragments
    EXPECT_EQ(mapEditorState().maps.SelectedFragment(), 0);
    EXPECT_EQ(ui().Image2->picture(), preview);
    EXPECT_EQ(ui().Image4->picture(), preview);
}

TEST_F(MapEditorWindow, ExportWithoutDetermineSavesTheDesignSize) {
    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    const QImage saved = readBmpIndependently(scratch.filePath("1234567890.bmp"));
    ASSERT_EQ(saved.size(), QSize(177, 153));
    // The black lines run along the left and top edges only; the bottom right corner shows the
    // plain ground.
    EXPECT_EQ(saved.pixel(0, 10), kBlack);
    EXPECT_EQ(saved.pixel(10, 0), kBlack);
    EXPECT_EQ(saved.pixel(176, 152), kPink);
}

TEST_F(MapEditorWindow, BadSheetsChangeNothing) {
    const QString good = writeSheet("tiles.png", makeSheet(128, 64));
    load(good);
    const QByteArray copyBefore = fileBytes(scratch.filePath("qwer.bmp"));
    ASSERT_FALSE(copyBefore.isEmpty());

    QByteArray cut = fileBytes(good);
    // Half of a valid PNG still starts with a proper header, so this fault shows only while the
    // pixels are decoded. The other two files fail from their first bytes.
    cut.truncate(cut.size() / 2);
    scratch.write("cut.png", cut);
    scratch.write("empty.png", QByteArray());
    scratch.write("text.png", "not a picture at all");
    for (const QString name : {"cut.png", "empty.png", "text.png"}) {
        errors.clear();
        load(scratch.filePath(name));
        EXPECT_EQ(errors.messages().size(), 1) << name.toStdString();
        // EXPECT does not stop the test, and first() on an empty list is not allowed, so the name
        // is checked only when there is a message.
        if (!errors.messages().isEmpty()) {
            EXPECT_TRUE(errors.messages().first().contains(name))
                << errors.messages().first().toStdString();
        }
        EXPECT_EQ(mapEditorState().TileSheet.Width(), 128);
        EXPECT_EQ(difference(ui().Image1->picture(), makeSheet(128, 64)), "");
        // An unchanged copy means that the sheet is decoded before qwer.bmp is touched. The state,
        // the picture and the copy change together or not at all.
        EXPECT_EQ(fileBytes(scratch.filePath("qwer.bmp")), copyBefore);
    }
}

TEST_F(MapEditorWindow, UnwritableCopyChangesNothing) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    // A folder in the way of "qwer.bmp" cannot be replaced by a file, even for root.
    const QString other = writeSheet("other/tiles.png", makeSheet(64, 64));
    // The inner folder keeps "qwer.bmp" from being an empty folder, which could simply be removed.
    QDir().mkpath(scratch.filePath("other/qwer.bmp/inside"));
    load(other);
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains("qwer.bmp"))
        << errors.messages().first().toStdString();
    // The sheet itself is readable and 64 wide. Still seeing 128 shows that the copy has to
    // succeed before the state and the picture take the new sheet.
    EXPECT_EQ(mapEditorState().TileSheet.Width(), 128);
    EXPECT_EQ(difference(ui().Image1->picture(), makeSheet(128, 64)), "");
}

TEST_F(MapEditorWindow, ExportIntoARemovedFolderShowsTheErrorAfterRendering) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    const QString gone = scratch.filePath("gone");
    QDir().mkpath(gone);
    // The process then stands in a folder that no longer exists, so saving under a bare file name
    // must fail.
    QDir::setCurrent(gone);
    QDir().rmdir(gone);
    showPage(2);
    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // process would stay in the removed folder.
    QDir::setCurrent(scratch.path());
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains("1234567890.bmp"))
        << errors.messages().first().toStdString();
    // The picture is complete although the file could not be written, so rendering is done before
    // saving starts.
    EXPECT_EQ(ui().Image3->picture().size(), QSize(177, 153));
    EXPECT_EQ(ui().Image3->picture().pixel(5, 5), kPink);
}

// A new author's first press on "загрузить": the dialog opens in images/ and lists the sample
// sheet the studio ships there, which splits into its eight kinds of ground, each told by
// colours of its own.
TEST_F(MapEditorWindow, TheFirstFileDialogShowsTheShippedSampleSheet) {
    QStringList listed;
    modal::whenShown([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        // Reads the model anew on every call, below the view's root index, so repeated calls see
        // files that the dialog has added in the meantime.
        const auto names = [view] {
            QStringList shown;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
            return shown;
        };
        // The folder is read in the background: wait until its files are in the list. Without
        // the sheet there is nothing to choose, and the dialog is cancelled for the test to fail.
        (void)QTest::qWaitFor([&] { return !names().isEmpty(); }, 10000);
        listed = names();
        if (!listed.contains("ground.png")) return dialog->reject();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        // A bare name is enough because the dialog resolves it against the folder it shows.
        edit->setText("ground.png");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    // An exact match: another PNG in images/ would fail here as well.
    EXPECT_EQ(listed, QStringList({"ground.png"}));
    ASSERT_TRUE(errors.messages().isEmpty()) << errors.messages().join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(scratch.filePath("images/qwer.bmp")));
    split(4, 2);
    const MapEditorState& state = mapEditorState();
    EXPECT_EQ(state.fragments.FragmentCount(), 8);
    EXPECT_EQ(state.fragments.FragmentWidth(), 32);
    EXPECT_EQ(state.fragments.FragmentHeight(), 32);
    QStringList words;
    for (int k = 1; k <= 8; ++k) words << state.colours.words(k);
    // The set drops duplicates, so a size of 8 means that no two fragments are described by the
    // same words.
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), 8)
        << words.join(" | ").toStdString();
}

TEST_F(MapEditorWindow, CancellingTheDialogChangesNothing) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    const QByteArray copyBefore = fileBytes(scratch.filePath("qwer.bmp"));
    // Escape closes the dialog without a choice, and the click below returns as it does after a
    // load.
    modal::whenShown([](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(errors.messages().isEmpty());
    EXPECT_EQ(mapEditorState().TileSheet.Width(), 128);
    EXPECT_EQ(fileBytes(scratch.filePath("qwer.bmp")), copyBefore);
    EXPECT_EQ(difference(ui().Image1->picture(), makeSheet(128, 64)), "");
}

// Notes the cursor each time the event loop gets a turn and delivers its event.
class CursorProbe : public QObject {
public:
    // One entry for each delivered QEvent::User: the shape of the override cursor at that moment,
    // or -1 when none is set.
    QList<int> shapes;

protected:
    bool event(QEvent* event) override {
        // Only the event posted by the test is recorded; other events take the normal path of
        // QObject.
        if (event->type() != QEvent::User) return QObject::event(event);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
        return true;
    }
};

TEST_F(MapEditorWindow, LoadShowsTheWaitCursorAndGivesItBackAfterAFailure) {
    CursorProbe probe;
    // The probe's event waits for the first turn of the event loop after the dialog closes,
    // which comes as the load begins.
    auto loadWatched = [&](const QString& path) {
        modal::whenShown([&probe, path](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(path);
            // Posted before the Return key, so it is already queued when the load starts. The
            // event queue owns the event and deletes it after delivery.
            QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    };

    loadWatched(writeSheet("tiles.png", makeSheet(512, 384)));
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join("; ").toStdString();
    EXPECT_EQ(ui().Image1->picture().size(), QSize(512, 384));
    // Exactly one entry, so the event was delivered once and the wait cursor was already set at
    // that time.
    EXPECT_EQ(probe.shapes, QList<int>{int(Qt::WaitCursor)});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    probe.shapes.clear();
    // The bytes begin with the PNG signature, so the file looks like a PNG and fails only when its
    // content is read.
    scratch.write("broken.png", QByteArray("\x89PNG\r\n\x1a\n and then nothing of a picture"));
    loadWatched(scratch.filePath("broken.png"));
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_EQ(probe.shapes, QList<int>{int(Qt::WaitCursor)});
    // The box comes up with the ordinary cursor, and the cursor stays ordinary after it.
    EXPECT_EQ(errors.overrideCursors(), QList<int>{-1});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MapEditorWindow, ClosedAndShownAgainItShowsWhatItHeld) {
    load(writeSheet("tiles.png", makeSheet(128, 64)));
    split(4, 2);
    // A deep copy, because the grid gives up its canvas when the window is closed.
    const QImage palette = ui().DrawGrid1->picture().copy();
    const QPoint position = form->pos();
    const QSize size = form->size();
    form->close();
    // Hidden, it holds neither its native window nor the grids' canvases.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->windowHandle() == nullptr; }, 2000));
    // The canvases are checked only after the wait above, since the native window is released in a
    // later turn of the event loop and not within close().
    EXPECT_FALSE(ui().DrawGrid1->holdsCanvas());
    EXPECT_FALSE(ui().DrawGrid2->holdsCanvas());

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->pos(), position);
    EXPECT_EQ(form->size(), size);
    // The page "загрузка" came up again and its pass drew the palette as before.
    EXPECT_EQ(difference(ui().DrawGrid1->picture(), palette), "");
    EXPECT_EQ(difference(ui().Image1->picture(), makeSheet(128, 64)), "");
    // picture() is the stored drawing, while grab() paints the widget itself. Comparing both shows
    // that the new canvas also reaches the screen.
    EXPECT_EQ(
        difference(ui().DrawGrid1->grab().toImage().convertToFormat(QImage::Format_RGB32), palette),
        "");
}

}  // namespace
