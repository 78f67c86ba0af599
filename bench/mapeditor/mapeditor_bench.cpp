// The map editor's hot paths on the real window: the render of a full 500 x 500 field of 2 x 2
// fragments, the page-shown passes over it, and loading a large tile sheet.
#include "mapeditor/mapeditorstate.h"
#include "mapeditor/tfmnewfon.h"
#include "mapeditor/tilesheetloader.h"
#include "toolkit/tapplication.h"
#include "toolkit/tdrawgrid.h"
#include "toolkit/timage.h"
#include "ui_tfmnewfon.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {

// A window whose field is 500 x 500 cells of 2 x 2 fragments, every cell holding a fragment.
TfmNewFon* fullFieldWindow(TApplication& app) {
    resetMapEditorState();
    TfmNewFon* form = app.CreateForm(fmNewFon);
    QImage sheet(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) sheet.setPixel(x, y, qRgb(x * 6, y * 6, 128));
    form->ui->Image1->setPicture(sheet);
    MapEditorState& state = mapEditorState();
    state.TileSheet.assign(sheet);
    state.fragments.split(40, 40, 20, 20);  // 400 fragments of 2 x 2
    state.maps.palettePass(state.fragments.FragmentCount(), [](int, TileMaps::Cell) {});
    form->ui->DrawGrid2->setDefaultColWidth(2);
    form->ui->DrawGrid2->setDefaultRowHeight(2);
    form->ui->DrawGrid2->setColCount(500);
    form->ui->DrawGrid2->setRowCount(500);
    form->ui->Image3->resize(1000, 1000);
    for (int i = 0; i < 500; ++i)
        for (int j = 0; j < 500; ++j) {
            const TileMaps::Cell cell = TileMaps::paletteCell(1 + (i * 7 + j) % 99);
            state.maps.pick(cell.col, cell.row);
            state.maps.toggle(i, j);
        }
    return form;
}

void BM_Render500x500(benchmark::State& st) {
    TApplication app;
    TfmNewFon* form = fullFieldWindow(app);
    for (auto _ : st) {
        form->pereris();
        benchmark::DoNotOptimize(form->ui->Image3->picture().constBits());
    }
}
BENCHMARK(BM_Render500x500)->Unit(benchmark::kMillisecond);

void BM_ComposePageShown500x500(benchmark::State& st) {
    TApplication app;
    TfmNewFon* form = fullFieldWindow(app);
    for (auto _ : st) form->TabSheet2Show();
}
BENCHMARK(BM_ComposePageShown500x500)->Unit(benchmark::kMillisecond);

void BM_LoadSheet(benchmark::State& st) {
    const int side = int(st.range(0));
    QTemporaryDir dir;
    QImage sheet(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) sheet.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    const QString path = dir.filePath("sheet.png");
    sheet.save(path, "PNG");
    for (auto _ : st) {
        const LoadedTileSheet loaded = loadTileSheet(path);
        benchmark::DoNotOptimize(loaded.copy.constBits());
    }
}
BENCHMARK(BM_LoadSheet)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
