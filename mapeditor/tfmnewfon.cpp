// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/tfmnewfon.h"

#include "mapeditor/fieldrender.h"
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tilesheetloader.h"
#include "toolkit/widgets/busycursor.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "ui_tfmnewfon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

// Runs the map editor window, from loading a tile sheet through splitting it and filling the field
// to rendering and saving the map. Handlers keep their results in mapEditorState(), which outlives
// the window, and the grids are painted from there. A sheet has to be loaded before it can be
// split, and the split supplies the rectangles that the palette, field and render copy by number.
// The pixels for those copies come from Image1's canvas, while the state's TileSheet supplies the
// dimensions and the colour names.
TfmNewFon* fmNewFon = nullptr;

namespace {

constexpr int kStatusBarHeight = 21;
const QString kRenderFileName = QStringLiteral("1234567890.bmp");

// The boxes bring their text within 1..20 when they lose focus; a value set from code without
// that still gives the split and the steps a count they can use.
int columnsOf(const TfmNewFon* form) {
    return std::clamp(form->ui->SpinEdit1->Value(), 1, Fragments::MaxColumns);
}
int rowsOf(const TfmNewFon* form) {
    return std::clamp(form->ui->SpinEdit2->Value(), 1, Fragments::MaxRows);
}

// Fragment 0 is the empty one; a fragment of the last split says what colours it shows.
QString fragmentWords(int fragment) {
    if (fragment <= 0) return QStringLiteral("пусто");
    const QString colours = mapEditorState().colours.words(fragment);
    // No colour words exist for a number outside the last split or for a fragment showing nothing,
    // so the number is spoken alone.
    if (colours.isEmpty()) return QStringLiteral("фрагмент %1").arg(fragment);
    return QStringLiteral("фрагмент %1, %2").arg(fragment).arg(colours);
}

}  // namespace

TfmNewFon::TfmNewFon(QWidget* parent) : TForm(parent), ui(new Ui::TfmNewFon) {
    ui->setupUi(this);
    setOuterBounds(117, 121, 799, 567);
    setWindowState(Qt::WindowMaximized);
    setOwnWindow(true);
    ui->StatusBar1->setFixedHeight(kStatusBarHeight);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);

    connect(ui->BitBtn4, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNewFon::BitBtn4Click));
    connect(ui->BitBtn1, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNewFon::BitBtn1Click));
    connect(ui->BitBtn2, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNewFon::BitBtn2Click));
    connect(ui->BitBtn3, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNewFon::BitBtn3Click));
    connect(ui->BitBtn6, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmNewFon::BitBtn6Click));
    connect(ui->DrawGrid1, &TDrawGrid::SelectCell, this,
            guard::handler(this, &TfmNewFon::DrawGrid1SelectCell));
    // Both palettes share one handler, so a pick in either has the same effect and updates both
    // previews.
    connect(ui->DrawGrid3, &TDrawGrid::SelectCell, this,
            guard::handler(this, &TfmNewFon::DrawGrid1SelectCell));
    connect(ui->DrawGrid2, &TDrawGrid::SelectCell, this,
            guard::handler(this, &TfmNewFon::DrawGrid2SelectCell));
    // A page runs its handler whenever it becomes visible, the first showing of the window
    // included.
    ui->TabSheet1->installEventFilter(this);
    ui->TabSheet2->installEventFilter(this);

    // Names for screen readers and UI automation.
    ui->DrawGrid1->setAccessibleName(QStringLiteral("Палитра фрагментов"));
    ui->DrawGrid3->setAccessibleName(QStringLiteral("Палитра фрагментов"));
    ui->DrawGrid2->setAccessibleName(QStringLiteral("Поле карты"));
    ui->Image1->setAccessibleName(QStringLiteral("Лист фрагментов"));
    ui->Image2->setAccessibleName(QStringLiteral("Выбранный фрагмент"));
    ui->Image4->setAccessibleName(QStringLiteral("Выбранный фрагмент"));
    ui->Image5->setAccessibleName(QStringLiteral("Пустой фрагмент"));
    ui->Image3->setAccessibleName(QStringLiteral("Готовая карта"));
    // What a screen reader says of each cell: the fragment it shows.
    const auto paletteCell = [](int col, int row) {
        // The state is looked up on every call and no reference is captured, so the words follow
        // the latest split and stay valid after resetMapEditorState().
        return fragmentWords(mapEditorState().maps.PaletteMap(col, row));
    };
    ui->DrawGrid1->setCellText(paletteCell);
    ui->DrawGrid3->setCellText(paletteCell);
    ui->DrawGrid2->setCellText([](int col, int row) {
        const int fragment = mapEditorState().maps.FieldMap(col, row);
        // Field values from FieldPassLimit upwards are spoken as the empty cell.
        return fragmentWords(fragment < TileMaps::FieldPassLimit ? fragment : 0);
    });
}

TfmNewFon::~TfmNewFon() {
    delete ui;
}

bool TfmNewFon::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; only a show made by the program itself runs the page handlers.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (watched == ui->TabSheet1) guard::run([this] { TabSheet1Show(); });
        if (watched == ui->TabSheet2) guard::run([this] { TabSheet2Show(); });
    }
    // The event is passed on in every case, so the page still handles its own showing after the
    // handler has run.
    return TForm::eventFilter(watched, event);
}

void TfmNewFon::FormCreate() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int width = screen.width(), height = screen.height();
    setOuterBounds(0, 0, width, height);
    ui->PageControl1->setGeometry(0, 0, width, height - kStatusBarHeight - 25);
    const int groupWidth = ui->GroupBox2->width();
    // The grid takes the width left beside GroupBox2: on a screen 1920 wide with a group of 200
    // that is 1715. BitBtn3Click later reads the grid's size as the limit for the field.
    ui->DrawGrid2->setGeometry(groupWidth + 5, 0, width - groupWidth - 5, height - 80);
}

void TfmNewFon::BitBtn4Click() {
    OpenDialog1.InitialDir = QStringLiteral("images/");
    OpenDialog1.Filter = QStringLiteral("Portable Network Graphics (*.png)");
    // Cancelling the dialog leaves the current sheet, split and maps as they were.
    if (!OpenDialog1.Execute(this)) return;
    // A large sheet takes a good part of a second to read and copy.
    BusyCursor busy;
    repaint();  // where the file dialog was, before the window stops painting for a while
    // Loading finishes before anything is stored, so an error raised here leaves the previous
    // sheet, its opacity and Image1 in place.
    const LoadedTileSheet loaded = loadTileSheet(OpenDialog1.FileName);
    mapEditorState().TileSheet.assign(loaded.sheet);
    mapEditorState().TileSheetAlpha = loaded.alpha;
    // Copies to the grids and the render read from this picture. The fragment table isn't touched
    // here, so the old rectangles stay in force until BitBtn1Click splits again.
    ui->Image1->setPicture(loaded.copy);
}

void TfmNewFon::BitBtn1Click() {
    BusyCursor busy;
    MapEditorState& state = mapEditorState();
    // The split comes first because the colour names and the cell sizes below are taken from its
    // new rectangles.
    state.fragments.split(state.TileSheet.Width(), state.TileSheet.Height(), columnsOf(this),
                          rowsOf(this));
    state.colours.describe(state.TileSheet.image(), state.TileSheetAlpha, state.fragments);
    ui->DrawGrid2->setDefaultColWidth(state.fragments.FragmentWidth());
    ui->DrawGrid2->setDefaultRowHeight(state.fragments.FragmentHeight());
    // Hiding and showing the grid erases the fragments drawn before, which is why the palette is
    // drawn again only at the end.
    ui->DrawGrid1->hide();
    ui->DrawGrid1->show();
    state.maps.resetPalette(ui->DrawGrid2->ColCount(), ui->DrawGrid2->RowCount());
    palettePass({ui->DrawGrid1});
}

void TfmNewFon::palettePass(std::initializer_list<TDrawGrid*> grids) {
    MapEditorState& state = mapEditorState();
    const TCanvas& source = ui->Image1->Canvas();
    // TileMaps chooses the cell for each fragment number, and the callback draws it at the same
    // column and row in every grid given, so the palettes show the same layout.
    state.maps.palettePass(state.fragments.FragmentCount(), [&](int k, TileMaps::Cell cell) {
        const TRect from = state.fragments.FragmentRects(k);
        for (TDrawGrid* grid : grids)
            grid->Canvas().CopyRect(grid->CellRect(cell.col, cell.row), source, from);
    });
}

void TfmNewFon::fieldPass() {
    MapEditorState& state = mapEditorState();
    const TCanvas& source = ui->Image1->Canvas();
    TDrawGrid* field = ui->DrawGrid2;
    // The callback receives the value stored in the cell and uses it as a fragment number, so the
    // field is repainted from the map and not from what the grid showed earlier.
    state.maps.fieldPass(field->ColCount(), field->RowCount(), [&](TileMaps::Cell cell, int v) {
        field->Canvas().CopyRect(field->CellRect(cell.col, cell.row), source,
                                 state.fragments.FragmentRects(v));
    });
}

void TfmNewFon::DrawGrid1SelectCell(int ACol, int ARow) {
    MapEditorState& state = mapEditorState();
    // A pick that yields 0 or a number outside the table gives the empty rectangle.
    const TRect from = state.fragments.FragmentRects(state.maps.pick(ACol, ARow));
    const TCanvas& source = ui->Image1->Canvas();
    // The target is 49 by 49 whatever the fragment's size.
    ui->Image2->Canvas().CopyRect(Rect(0, 0, 49, 49), source, from);
    ui->Image4->Canvas().CopyRect(Rect(0, 0, 49, 49), source, from);
}

void TfmNewFon::DrawGrid2SelectCell(int ACol, int ARow) {
    MapEditorState& state = mapEditorState();
    TDrawGrid* field = ui->DrawGrid2;
    const TRect cell = field->CellRect(ACol, ARow);
    // toggle() changes the map before FieldMap() is read, so the fragment drawn is the one the
    // cell holds now. When it returns false the cell is painted blank.
    if (state.maps.toggle(ACol, ARow)) {
        field->Canvas().CopyRect(cell, ui->Image1->Canvas(),
                                 state.fragments.FragmentRects(state.maps.FieldMap(ACol, ARow)));
    } else {
        // Image5 has no picture of its own: its first use makes the blank white square.
        field->Canvas().CopyRect(cell, ui->Image5->Canvas(), Rect(0, 0, 17, 17));
    }
}

void TfmNewFon::BitBtn2Click() {
    // Fragment 0 is the empty rectangle, so the cells are only emptied here; the hide and show
    // below erases what the grid showed.
    mapEditorState().maps.clearField(ui->DrawGrid2->ColCount(), ui->DrawGrid2->RowCount(),
                                     [](TileMaps::Cell) {});
    ui->DrawGrid2->hide();
    ui->DrawGrid2->show();
}

void TfmNewFon::BitBtn3Click() {
    MapEditorState& state = mapEditorState();
    FieldSize& size = state.fieldSize;
    FieldSize::Inputs in;
    in.sheetWidth = state.TileSheet.Width();
    in.sheetHeight = state.TileSheet.Height();
    // The counts come from the boxes, not from the last split, so the steps can differ from the
    // current fragments until the sheet is split again.
    in.columns = columnsOf(this);
    in.rows = rowsOf(this);
    in.gridWidth = ui->DrawGrid2->width();
    in.gridHeight = ui->DrawGrid2->height();
    in.wantedWidth = ui->SpinEdit3->Value();
    in.wantedHeight = ui->SpinEdit4->Value();
    // With no sheet loaded the step is 0 and this raises DivisionByZeroError, so the labels, the
    // grid's counts and Image3 below keep their earlier values.
    size.determine(in);
    ui->Label6->setText(size.maxText());
    ui->Label6->adjustSize();
    ui->Label8->setText(size.realText());
    ui->Label8->adjustSize();
    ui->DrawGrid2->setColCount(size.columnCount());
    ui->DrawGrid2->setRowCount(size.rowCount());
    ui->Image3->resize(size.imageWidth(), size.imageHeight());
}

void TfmNewFon::TabSheet1Show() {
    BusyCursor busy(BusyCursor::Catchup::None);  // the page is being shown
    // What was drawn on the grids doesn't outlast hiding them, so each showing draws both palettes
    // again.
    palettePass({ui->DrawGrid1, ui->DrawGrid3});
}

void TfmNewFon::TabSheet2Show() {
    BusyCursor busy(BusyCursor::Catchup::None);
    // The field is drawn again along with the palettes, from the stored map, so placed fragments
    // reappear when the page comes back.
    palettePass({ui->DrawGrid1, ui->DrawGrid3});
    fieldPass();
}

void TfmNewFon::pereris() {
    BusyCursor busy;
    // The picture is made at the first render only, with the size Image3 has at that moment.
    if (!mRenderPicture) {
        mRenderPicture = std::make_unique<TBitmap>();
        mRenderPicture->SetSize(ui->Image3->width(), ui->Image3->height());
    }
    // Let go of the shown copy first so the drawing below does not have to copy the picture.
    ui->Image3->clearPicture();
    QImage picture = mRenderPicture->image();
    // With the bitmap's reference dropped too, picture is the sole owner of its pixels and
    // renderField() writes in place; a shared QImage would be copied in full by bits().
    mRenderPicture->assign(QImage());
    const MapEditorState& state = mapEditorState();
    // The counts serve as inclusive bounds: 27 columns would reach cell 27, but a picture 864 wide
    // with 32-pixel cells stops at (864 - 1) / 32 = 26.
    renderField(picture, ui->Image1->Canvas().image(), state.fragments, state.maps,
                ui->DrawGrid2->ColCount(), ui->DrawGrid2->RowCount());
    // The bitmap was left empty during the drawing and must get the pixels back here, since
    // BitBtn6Click saves from it.
    mRenderPicture->assign(picture);
    ui->Image3->setPicture(picture);
}

void TfmNewFon::BitBtn6Click() {
    BusyCursor busy;
    // Rendering comes first because pereris() creates mRenderPicture when there is none; the save
    // below dereferences it.
    pereris();
    mRenderPicture->SaveToFile(kRenderFileName);
}
