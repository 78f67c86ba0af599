// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The map editor's long work beside its floors, in the same process: the render of a field
// against a plain copy loop that makes the same picture, loading a tile sheet against Qt's own
// decode, conversion, BMP write and read back, and the export against the floor's render and a
// durable write (data and folder synced). Also the window's render and its page pass over a full
// field, without floor.
#include "bench/durablesave.h"
#include "bench/floorpair.h"
#include "mapeditor/fieldrender.h"
#include "mapeditor/fragments.h"
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tfmnewfon.h"
#include "mapeditor/tilemaps.h"
#include "mapeditor/tilesheetloader.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "ui_tfmnewfon.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr QRgb kPale = 0xfffff5ffu;
constexpr QRgb kBlack = 0xff000000u;
// Pictures are kept to this many pixels a side: a 500 x 500 field of 32-pixel fragments would
// be 16000 pixels across, which no author's screen shows.
constexpr int kMaxPictureSide = 2048;

QImage patternSheet(int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
    }
    return sheet;
}

// A sheet of 20 x 20 fragments of the given side, and a field of cells x cells holding them
// (every cell one, so nothing is skipped for being empty).
struct Field {
    QImage sheet;
    Fragments fragments;
    std::unique_ptr<TileMaps> maps = std::make_unique<TileMaps>();
    int cells = 0;

    Field(int cellCount, int fragmentSide) : cells(cellCount) {
        sheet = patternSheet(20 * fragmentSide, 20 * fragmentSide);
        fragments.split(sheet.width(), sheet.height(), 20, 20);
        maps->palettePass(fragments.FragmentCount(), [](int, TileMaps::Cell) {});
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j) {
                const TileMaps::Cell cell = TileMaps::paletteCell(1 + (i * 7 + j) % 399);
                maps->pick(cell.col, cell.row);
                maps->toggle(i, j);
            }
    }
};

// The floor: the same picture by a plain loop that knows every fragment lies inside the sheet
// and has the cell's size, and visits only the cells that reach into the picture.
void floorRender(QImage& picture, const Field& field) {
    const int pw = picture.width(), ph = picture.height();
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const uchar* const sheetBits = field.sheet.constBits();
    const qsizetype sheetStride = field.sheet.bytesPerLine();
    picture.fill(kPale);
    std::fill_n(reinterpret_cast<QRgb*>(bits), pw, kBlack);
    for (int y = 0; y < ph; ++y) *reinterpret_cast<QRgb*>(bits + y * stride) = kBlack;
    const int w = field.fragments.FragmentWidth(), h = field.fragments.FragmentHeight();
    const int lastCol = std::min(field.cells, (pw - 1) / w);
    const int lastRow = std::min(field.cells, (ph - 1) / h);
    for (int j = 0; j <= lastRow; ++j) {
        const int y = h * j, ch = std::min(h, ph - y);
        for (int i = 0; i <= lastCol; ++i) {
            const TRect from = field.fragments.FragmentRects(field.maps->FieldMap(i, j));
            const int x = w * i, cw = std::min(w, pw - x);
            const uchar* in = sheetBits + from.Top * sheetStride + from.Left * sizeof(QRgb);
            uchar* out = bits + y * stride + x * sizeof(QRgb);
            for (int r = 0; r < ch; ++r, in += sheetStride, out += stride)
                std::memcpy(out, in, size_t(cw) * sizeof(QRgb));
        }
    }
}

QImage blankPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Args: cells a side, fragment side, picture side (0: the field's own size, kept to 2048).
void BM_Render(benchmark::State& st) {
    const int cells = int(st.range(0)), side = int(st.range(1));
    const Field field(cells, side);
    const int pictureSide =
        st.range(2) > 0 ? int(st.range(2)) : std::min(cells * side, kMaxPictureSide);
    QImage studio = blankPicture(pictureSide, pictureSide);
    QImage floor = blankPicture(pictureSide, pictureSide);
    renderField(studio, field.sheet, field.fragments, *field.maps, cells, cells);
    floorRender(floor, field);
    if (studio != floor) {
        st.SkipWithError("the render and the floor made different pictures");
        return;
    }
    {
        FloorPair pair(st);
        for (auto _ : st)
            pair.run(
                [&] {
                    renderField(studio, field.sheet, field.fragments, *field.maps, cells, cells);
                    benchmark::ClobberMemory();
                },
                [&] {
                    floorRender(floor, field);
                    benchmark::ClobberMemory();
                });
    }
    st.counters["cells"] = double(cells) * cells;
    st.counters["pixels"] = double(pictureSide) * pictureSide;
}
BENCHMARK(BM_Render)
    ->ArgNames({"cells", "fragment", "picture"})
    ->ArgsProduct({{1, 50, 200, 500}, {2, 32}, {0}})
    ->Args({500, 32, 177})  // the design picture over a large field: most cells fall outside
    ->Args({500, 2, 177})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

QString writeSheetPng(const QTemporaryDir& dir, int side) {
    const QString path = dir.filePath(QStringLiteral("sheet%1.png").arg(side));
    QImage sheet = patternSheet(side, side).convertToFormat(QImage::Format_ARGB32);
    sheet.setPixel(0, 0, qRgba(1, 2, 3, 128));  // RGBA, as tile sheets with transparency are
    sheet.save(path, "PNG");
    return path;
}

// Args: sheet side, and whether the floor writes its copy durably as the studio must (whole or
// not at all, data and folder synced: durableSave) or with a plain QImage::save.
void BM_LoadSheet(benchmark::State& st) {
    const int side = int(st.range(0));
    const bool wholeOrNothingFloor = st.range(1) != 0;
    QTemporaryDir dir;
    const QString path = writeSheetPng(dir, side);
    const QString floorCopy = dir.filePath(QStringLiteral("floor/qwer.bmp"));
    QDir().mkpath(dir.filePath(QStringLiteral("floor")));
    {
        FloorPair pair(st);
        for (auto _ : st)
            pair.run(
                [&] {
                    const LoadedTileSheet loaded = loadTileSheet(path);
                    benchmark::DoNotOptimize(loaded.copy.constBits());
                },
                [&] {
                    QImageReader reader(path);
                    const QImage sheet = reader.read().convertToFormat(QImage::Format_RGB32);
                    if (wholeOrNothingFloor) {
                        if (!durableSave(sheet, floorCopy))
                            st.SkipWithError("the floor's save failed");
                    } else {
                        sheet.save(floorCopy, "BMP");
                    }
                    const QImage back = QImage(floorCopy).convertToFormat(QImage::Format_RGB32);
                    benchmark::DoNotOptimize(back.constBits());
                });
    }
}
BENCHMARK(BM_LoadSheet)
    ->ArgNames({"side", "savefile_floor"})
    ->ArgsProduct({{1024, 4096}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A map editor window whose field is cells x cells of 2 x 2 fragments, every cell holding one,
// and whose render picture is the field's size.
TfmNewFon* fullFieldWindow(TApplication& app, int cells) {
    resetMapEditorState();
    TfmNewFon* form = app.CreateForm(fmNewFon);
    const QImage sheet = patternSheet(40, 40);
    form->ui->Image1->setPicture(sheet);
    MapEditorState& state = mapEditorState();
    state.TileSheet.assign(sheet);
    state.fragments.split(40, 40, 20, 20);  // 400 fragments of 2 x 2
    state.maps.palettePass(state.fragments.FragmentCount(), [](int, TileMaps::Cell) {});
    form->ui->DrawGrid2->setDefaultColWidth(2);
    form->ui->DrawGrid2->setDefaultRowHeight(2);
    form->ui->DrawGrid2->setColCount(cells);
    form->ui->DrawGrid2->setRowCount(cells);
    form->ui->Image3->resize(2 * cells, 2 * cells);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            const TileMaps::Cell cell = TileMaps::paletteCell(1 + (i * 7 + j) % 399);
            state.maps.pick(cell.col, cell.row);
            state.maps.toggle(i, j);
        }
    return form;
}

void BM_Export(benchmark::State& st) {
    const int cells = int(st.range(0));
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TApplication app;
    TfmNewFon* form = fullFieldWindow(app, cells);
    Field field(cells, 2);  // the same field for the floor
    QImage floor = blankPicture(2 * cells, 2 * cells);
    const QString floorFile = dir.filePath(QStringLiteral("floor.bmp"));
    {
        FloorPair pair(st);
        for (auto _ : st)
            pair.run([&] { form->BitBtn6Click(); },
                     [&] {
                         floorRender(floor, field);
                         if (!durableSave(floor, floorFile))
                             st.SkipWithError("the floor's save failed");
                     });
    }
    if (QImage(dir.filePath(QStringLiteral("1234567890.bmp"))) != QImage(floorFile))
        st.SkipWithError("the export and the floor wrote different pictures");
    QDir::setCurrent(before);
}
BENCHMARK(BM_Export)->ArgName("cells")->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

// The window's own render (Image3 included) and its page pass, for reference.
void BM_WindowRender500x500(benchmark::State& st) {
    TApplication app;
    TfmNewFon* form = fullFieldWindow(app, 500);
    for (auto _ : st) {
        form->pereris();
        benchmark::DoNotOptimize(form->ui->Image3->picture().constBits());
    }
}
BENCHMARK(BM_WindowRender500x500)->Unit(benchmark::kMillisecond);

void BM_ComposePageShown500x500(benchmark::State& st) {
    TApplication app;
    TfmNewFon* form = fullFieldWindow(app, 500);
    for (auto _ : st) form->TabSheet2Show();
}
BENCHMARK(BM_ComposePageShown500x500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
