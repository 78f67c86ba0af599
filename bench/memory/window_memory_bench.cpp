// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Resident memory per opened-and-closed window, as the author's day builds it up: the studio
// starts through its real entry sequence, then opens a window as its command does (a new
// instance, shown modally), waits until it is on screen and painted, closes it, and reads the
// process's resident size. The figure is the slope of resident size over the openings (least
// squares, the first ones left out while caches fill). Needs an X display (run under Xvfb for
// a fixed screen): the offscreen platform keeps no native windows to give back.
#include "events/tfmnewevent.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/entry.h"
#include "shell/tfmworkdirectory.h"
#include "shell/tmainform.h"
#include "toolkit/desktop/guardedapplication.h"
#include "toolkit/widgets/tapplication.h"
#include "ui_tmainform.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <vector>

namespace {

long residentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0, resident = 0;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Closes the window once it is exposed and its paints have landed.
void closeWhenShown(TForm* form) {
    auto* timer = new QTimer(form);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, form, [form, timer, clock] {
        const bool shown =
            form->isVisible() && form->windowHandle() && form->windowHandle()->isExposed();
        if (!shown && clock->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        QTest::qWait(30);
        form->close();
    });
    timer->start(5);
}

// Opens and closes one window of the kind and returns the resident size afterwards.
template <class Form>
long openAndClose(Form*& reference) {
    Form* form = Application->CreateForm(reference);
    closeWhenShown(form);
    form->ShowModal();
    // Let the close finish, and the window give back what it gives back once hidden.
    QTest::qWait(30);
    return residentKb();
}

double slope(const std::vector<long>& samples, size_t from) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = from; i < samples.size(); ++i) {
        const double x = double(i), y = double(samples[i]);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d != 0 ? (n * sxy - sx * sy) / d : 0;
}

constexpr int kOpenings = 50;
constexpr size_t kWarmUp = 10;

template <class Form>
void windowMemory(benchmark::State& st, Form*& reference) {
    if (!Application) {
        st.SkipWithError("no display: run under Xvfb (see bench/README.md)");
        return;
    }
    std::vector<long> samples;
    for (auto _ : st) {
        samples.clear();
        for (int i = 0; i < kOpenings; ++i) samples.push_back(openAndClose(reference));
    }
    st.counters["kB_per_window"] = slope(samples, kWarmUp);
    st.counters["resident_kB"] = double(samples.back());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    st.counters["screen_w"] = screen.width();
    st.counters["screen_h"] = screen.height();
}

void BM_MapEditor(benchmark::State& st) {
    windowMemory(st, fmNewFon);
}
void BM_NewConditionDialog(benchmark::State& st) {
    windowMemory(st, fmNewEvent);
}
void BM_WorkingDirectoryDialog(benchmark::State& st) {
    windowMemory(st, fmWorkDirectory);
}
BENCHMARK(BM_MapEditor)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NewConditionDialog)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WorkingDirectoryDialog)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fprintf(stderr,
                     "window_memory_bench: no X display (DISPLAY is not set); skipped.\n"
                     "Run it under a virtual screen, for example:\n"
                     "  Xvfb :77 -screen 0 1280x1024x24 & DISPLAY=:77 %s\n",
                     argv[0]);
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    GuardedApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    // The studio reads its start-up pictures from images/ under the current directory.
    QDir::setCurrent(QStringLiteral(PELMORA_SOURCE_DIR));
    TApplication application;
    CreateStartupWindows(application);
    // The working directory the author chose: the new condition dialog reads its icons there.
    Mainform->ui->EDirectory->setText(QDir::currentPath());
    application.MainForm()->show();
    if (!QTest::qWaitForWindowExposed(application.MainForm())) {
        std::fprintf(stderr, "window_memory_bench: the main window never appeared.\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
